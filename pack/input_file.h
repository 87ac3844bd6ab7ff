// A file about to be carried: open for reading, with its length taken at opening.
#pragma once

#include <cstdint>
#include <string>

namespace tess::pack {

class InputFile {
  public:
    // Only a regular file counts as opened: a folder or a device has nothing to carry.
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    std::uint64_t Size() const { return size_; }

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace tess::pack
