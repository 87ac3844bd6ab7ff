/*
 * Wraps POSIX file calls for the payload code. UniqueFd owns a single descriptor and closes it
 * when it is reset, moved over or destroyed, and the open helpers return such owners. Every
 * failing call becomes a TessError through FileError, which groups errno values into a few
 * file-error numbers. ReadAt loops until every byte has arrived or throws, and WriteAll throws
 * whenever WriteAllBytes reports failure.
 */
#include "player/payload/file_io.h"

#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tess {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    // The self-move guard matters: without it Reset would close the very descriptor that is about
    // to be taken over.
    if (this != &other) {
        Reset();
        fd_ = other.Release();
    }
    return *this;
}

// After Release the object owns nothing, and the caller must close the returned descriptor.
int UniqueFd::Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

void UniqueFd::Reset() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void UniqueFd::Close() {
    if (fd_ < 0)
        return;
    // Ownership is dropped before close is called, so even a failed close is never retried by the
    // destructor; EINTR counts as success.
    int fd = Release();
    if (::close(fd) != 0 && errno != EINTR)
        throw FileError(errno, "close");
}

TessError FileError(int errnoValue, std::string_view what) {
    // Any errno not listed keeps the device I/O number. The description always ends with the call
    // and the system message: ENOENT with what "stat" gives "File not found (stat: " followed by
    // the strerror text and ")".
    int number = errDeviceIO;
    std::string description = "Device I/O error";
    switch (errnoValue) {
        case ENOENT:
            number = errFileNotFound;
            description = "File not found";
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            number = errPermissionDenied;
            description = "Permission denied";
            break;
        case ENOSPC:
        case EDQUOT:
            number = errDiskFull;
            description = "Disk full";
            break;
        case EISDIR:
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            number = errPathFileAccess;
            description = "Path/File access error";
            break;
        default:
            break;
    }
    description += " (";
    description += what;
    description += ": ";
    description += std::strerror(errnoValue);
    description += ")";
    return TessError(number, description);
}

UniqueFd OpenForReading(const std::string& path) {
    // O_CLOEXEC keeps the descriptor out of programs started through exec.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError(errno, "open " + path);
    return UniqueFd(fd);
}

UniqueFd OpenForRewriting(const std::string& path) {
    // Without O_CREAT the file must already exist; O_TRUNC empties it so that a shorter copy
    // leaves no old tail behind.
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        throw FileError(errno, "open " + path);
    return UniqueFd(fd);
}

std::int64_t FileLength(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throw FileError(errno, "stat");
    return static_cast<std::int64_t>(info.st_size);
}

std::string ReadAt(int fd, std::int64_t offset, std::int64_t size) {
    // The whole range is allocated up front, so memory use equals size.
    std::string bytes(static_cast<size_t>(size), '\0');
    std::int64_t done = 0;
    while (done < size) {
        ssize_t got = ::pread(fd, bytes.data() + done, static_cast<size_t>(size - done),
                              static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(errno, "read");
        }
        // The end of the file before size is reached throws instead of returning a short string.
        if (got == 0)
            throw TessError(errInputPastEnd, "Input past end of file");
        done += got;
    }
    return bytes;
}

void WriteAll(int fd, std::string_view bytes) {
    if (!WriteAllBytes(fd, bytes))
        throw FileError(errno, "write");
}

}  // namespace tess
