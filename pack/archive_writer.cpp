/*
 * Writes an archive through a file descriptor on a uniquely named temporary file beside the
 * output, then renames it over the output on Commit. The constructor creates the file and writes
 * the stub, CopyFrom appends data from input descriptors, and Commit appends the directory, closes
 * the file and renames it. Errors become TessError through ThrowFileError and are chained with the
 * class and method name. The destructor closes the descriptor and removes the temporary file
 * whenever partial_ has not been cleared.
 */
#include "pack/archive_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/error_report.h"

namespace tess::pack {

namespace {

// Maps errno to the program's error numbers: ENOSPC to disk full, missing path parts to path not
// found, access and permission errors to permission denied, and anything else to file access. The
// message keeps the system's text.
[[noreturn]] void ThrowFileError(const std::string& path, int error) {
    int number = error == ENOSPC                       ? errDiskFull
                 : error == ENOENT || error == ENOTDIR ? errPathNotFound
                 : error == EACCES || error == EPERM   ? errPermissionDenied
                                                       : errPathFileAccess;
    throw TessError(number, path + ": " + std::strerror(error));
}

}  // namespace

ArchiveWriter::ArchiveWriter(std::string outputPath, std::span<const unsigned char> stubBlock)
    : output_(std::move(outputPath)) {
    try {
        // Full permissions less the umask: the archive is a program.
        for (int attempt = 0; fd_ < 0; ++attempt) {
            // The name is the output plus ".part", the process id and an attempt number. O_EXCL
            // makes an existing name fail with EEXIST, and the loop then tries the next number, up
            // to attempt 100.
            partial_ = output_ + ".part" + std::to_string(getpid()) + "-" + std::to_string(attempt);
            fd_ = open(partial_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0777);
            // partial_ is cleared before throwing, so the destructor does not unlink a file this
            // object did not create.
            if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
                int error = errno;
                partial_.clear();
                ThrowFileError(output_, error);
            }
        }
        WriteAll(stubBlock.data(), stubBlock.size());
    } catch (...) {
        RethrowChained("ArchiveWriter", "Create");
    }
}

ArchiveWriter::~ArchiveWriter() {
    if (fd_ >= 0) {
        close(fd_);
    }
    if (!partial_.empty()) {
        unlink(partial_.c_str());
    }
}

void ArchiveWriter::WriteAll(const void* bytes, std::size_t size) {
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop advances by the count written; EINTR
        // retries the same piece.
        ssize_t written = write(fd_, next, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write that takes zero bytes is reported as a full disk.
        if (written <= 0) {
            ThrowFileError(output_, written < 0 ? errno : ENOSPC);
        }
        next += written;
        size -= static_cast<std::size_t>(written);
    }
}

std::uint64_t ArchiveWriter::CopyFrom(int fd, std::uint64_t length) {
    try {
        std::uint64_t copied = 0;
        // The kernel copies between files without passing the data through this process,
        // which is what cat does too; where it cannot (other file systems, pipes, a failing
        // read), plain reads and writes take over and tell a failed read from a failed write.
        while (copied < length) {
            std::size_t piece =
                static_cast<std::size_t>(std::min<std::uint64_t>(length - copied, kCopyPiece));
            // With null offsets the source descriptor's own position is used and advanced, so the
            // read loop below continues where this one stopped.
            ssize_t done = copy_file_range(fd, nullptr, fd_, nullptr, piece, 0);
            // Zero means the source ended, and an error means this path is not available; both
            // hand over to the read loop.
            if (done <= 0) {
                break;
            }
            copied += static_cast<std::uint64_t>(done);
        }
        // The buffer is allocated only when the read loop is needed, and it is kept for later
        // calls.
        if (buffer_.empty() && copied < length) {
            buffer_.resize(kCopyPiece);
        }
        while (copied < length) {
            std::size_t piece =
                static_cast<std::size_t>(std::min<std::uint64_t>(length - copied, buffer_.size()));
            ssize_t got = read(fd, buffer_.data(), piece);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // End of file or a read error stops the copy and returns a short count, while a failed
            // write throws from WriteAll.
            if (got <= 0) {
                break;
            }
            WriteAll(buffer_.data(), static_cast<std::size_t>(got));
            copied += static_cast<std::uint64_t>(got);
        }
        return copied;
    } catch (...) {
        RethrowChained("ArchiveWriter", "CopyFrom");
    }
}

void ArchiveWriter::Commit(std::string_view directory) {
    try {
        WriteAll(directory.data(), directory.size());
        // fd_ is set to -1 before close, so the destructor never closes it a second time, even
        // when close fails.
        int fd = fd_;
        fd_ = -1;
        if (close(fd) != 0) {
            ThrowFileError(output_, errno);
        }
        // The temporary file is in the output's directory, so rename replaces the output in one
        // step.
        if (std::rename(partial_.c_str(), output_.c_str()) != 0) {
            ThrowFileError(output_, errno);
        }
        // partial_ is cleared only after the rename, so the destructor leaves the finished archive
        // alone but still removes the temporary file if any step above failed.
        partial_.clear();
    } catch (...) {
        RethrowChained("ArchiveWriter", "Commit");
    }
}

}  // namespace tess::pack
