#include "common/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "common/error_report.h"

namespace tess {

namespace {

[[noreturn]] void ThrowReadError(int error) {
    if (error == ENOENT || error == ENOTDIR)
        throw TessError(errFileNotFound, "File not found");
    throw TessError(errPathFileAccess, "Path/File access error");
}

[[noreturn]] void ThrowWriteError(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            throw TessError(errPathNotFound, "Path not found");
        case EACCES:
        case EPERM:
        case EROFS:
            throw TessError(errPermissionDenied, "Permission denied");
        case ENOSPC:
        case EDQUOT:
            throw TessError(errDiskFull, "Disk full");
        case EIO:
            throw TessError(errDeviceIO, "Device I/O error");
        default:
            throw TessError(errPathFileAccess, "Path/File access error");
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Writes through a link would otherwise replace the link itself with a plain file.
std::string ResolvedTarget(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr)
        return path;
    return resolved;
}

// Hidden, beside the target, never an existing name (O_EXCL), readable as a new file would be.
int CreateSiblingFile(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "." + name + ".tmp-" + std::to_string(getpid()) + "-" +
                   std::to_string(counter++) + "-" + std::to_string(random() % 1000000);
        int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowReadError(errno);
    // Sized from the file so that the whole file arrives in one read; one byte more to see the end.
    struct stat info {};
    size_t expected = 65536;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        expected = static_cast<size_t>(info.st_size) + 1;
    std::string bytes(expected, '\0');
    size_t used = 0;
    while (true) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        ssize_t got = read(fd, bytes.data() + used, bytes.size() - used);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            close(fd);
            throw TessError(errPathFileAccess, "Path/File access error");
        }
        used += static_cast<size_t>(got);
    }
    close(fd);
    bytes.resize(used);
    return bytes;
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
    std::string target = ResolvedTarget(path);
    std::string tempPath;
    int fd = CreateSiblingFile(target, tempPath);
    if (fd < 0)
        ThrowWriteError(errno);

    struct stat existing {};
    bool ok = WriteAll(fd, bytes);
    if (ok && stat(target.c_str(), &existing) == 0)
        ok = fchmod(fd, existing.st_mode & 07777) == 0;
    if (ok)
        ok = fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(tempPath.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(tempPath.c_str());
        ThrowWriteError(error);
    }
}

}  // namespace tess
