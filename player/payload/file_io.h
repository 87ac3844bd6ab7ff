// Small POSIX file helpers for the payload code: an owning descriptor, reads and writes that
// finish or throw, and the system's error numbers for failed calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/error_report.h"

namespace tess {

class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Reset(); }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release();
    void Reset();
    // Closes and reports a failed close (which can hide a failed write on some file systems).
    void Close();

  private:
    int fd_ = -1;
};

// The TessError for a failed system call, numbered as the system's file errors are.
TessError FileError(int errnoValue, std::string_view what);

UniqueFd OpenForReading(const std::string& path);
// Opens an existing file for writing and empties it.
UniqueFd OpenForRewriting(const std::string& path);
std::int64_t FileLength(int fd);

// Exactly `size` bytes from `offset`; fewer bytes in the file is "Input past end of file".
std::string ReadAt(int fd, std::int64_t offset, std::int64_t size);
void WriteAll(int fd, std::string_view bytes);

}  // namespace tess
