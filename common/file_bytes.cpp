/*
 * Wraps ReadWholeFile and WriteFileAtomically, turning their result codes and errno values into
 * TessError numbers for callers that report errors in that convention.
 */
#include "common/file_bytes.h"

#include <cerrno>

#include "common/atomic_file.h"
#include "common/error_report.h"

namespace tess {

namespace {

[[noreturn]] void ThrowWriteError(int error) {
    // Missing path parts, refused access, full disks and device errors get their own numbers; any
    // other errno ends in errPathFileAccess.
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

}  // namespace

std::string ReadFileBytes(const std::string& path) {
    std::string bytes;
    switch (ReadWholeFile(path, bytes)) {
        case FileReadResult::Read:
            return bytes;
        case FileReadResult::Missing:
            throw TessError(errFileNotFound, "File not found");
        case FileReadResult::Failed:
            break;
    }
    throw TessError(errPathFileAccess, "Path/File access error");
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
    int error = 0;
    // For a new file 0666 is reduced by the process umask, so with umask 022 it is created as
    // 0644; an existing file keeps its mode.
    if (!WriteFileAtomically(path, bytes, 0666, &error))
        ThrowWriteError(error);
}

}  // namespace tess
