// Writing one archive: the stub block, the carried data, then the directory. The archive is
// written under a temporary name beside the output and takes the output's place only when it is
// complete, so a caller that watches the output never sees half an archive, and an output that
// is also one of the inputs is read before it is replaced.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tess::pack {

// Data is copied in pieces of up to this many bytes.
inline constexpr std::size_t kCopyPiece = 1000000;

class ArchiveWriter {
  public:
    // Creates the temporary file and writes the stub block. Throws TessError.
    ArchiveWriter(std::string outputPath, std::span<const unsigned char> stubBlock);
    // Removes the temporary file unless Commit has succeeded.
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    // Copies up to `length` bytes from the descriptor's current position; returns the count
    // copied, which is less only when the source ends or fails early. Throws TessError when
    // the archive cannot be written.
    std::uint64_t CopyFrom(int fd, std::uint64_t length);

    // Writes the directory and puts the archive in the output's place. Throws TessError.
    void Commit(std::string_view directory);

  private:
    void WriteAll(const void* bytes, std::size_t size);

    std::string output_;
    std::string partial_;
    int fd_ = -1;
    std::vector<char> buffer_;
};

}  // namespace tess::pack
