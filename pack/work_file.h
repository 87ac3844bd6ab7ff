// The dialog's work file "temp.bin" in the start folder: every file the user adds is copied
// into it at once, so the archive carries the contents as they were when added.
#pragma once

#include <cstdint>
#include <string>

namespace tess::pack {

class ArchiveWriter;

inline constexpr const char* kWorkFileName = "temp.bin";

class WorkFile {
  public:
    // Creates (or empties) folder/temp.bin; IsOpen() tells whether that worked.
    explicit WorkFile(const std::string& folder);
    // Removes the file.
    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    // Appends the file's whole content; returns the bytes appended, 0 when it cannot be read.
    std::uint64_t Append(const std::string& path);

    // Copies everything appended so far into the archive. Throws TessError.
    void CopyInto(ArchiveWriter& writer);

    // Closes and deletes the file; later appends add nothing.
    void Remove();

  private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t length_ = 0;
};

}  // namespace tess::pack
