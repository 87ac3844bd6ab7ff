/*
 * Copies a byte range between descriptors in chunks of at most kCopyChunkSize, first with
 * copy_file_range and, once the kernel reports it cannot do that copy, with pread into a buffer
 * followed by WriteAll. Both paths read at an explicit offset, so the input descriptor's own
 * position is left unchanged, while output goes to the current position of outFd.
 */
#include "player/payload/byte_copy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

#include "player/payload/file_io.h"

namespace tess {

namespace {

// Errors after which a plain read and write still works (other file systems, old kernels,
// special files).
bool KernelCopyUnsupported(int error) {
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
           error == EBADF || error == EPERM || error == ETXTBSY;
}

TessError SourceEndedEarly() {
    return TessError(errInputPastEnd, "Input past end of file");
}

}  // namespace

bool CopyRange(int inFd, std::int64_t offset, std::int64_t size, int outFd,
               const std::function<bool()>& stopRequested) {
    std::int64_t done = 0;
    bool kernelCopy = true;
    std::unique_ptr<char[]> buffer;
    while (done < size) {
        // Each pass asks for at most one chunk: a size of 2.5 MiB asks for 1 MiB, 1 MiB, then 0.5
        // MiB, and a short return just leaves a larger remainder for the next pass.
        std::int64_t chunk = std::min(kCopyChunkSize, size - done);
        if (kernelCopy) {
            // A local offset recomputed from done each pass, so copy_file_range moves this copy
            // and never inFd's file position.
            off_t from = static_cast<off_t>(offset + done);
            ssize_t copied =
                ::copy_file_range(inFd, &from, outFd, nullptr, static_cast<size_t>(chunk), 0);
            if (copied < 0) {
                if (errno == EINTR)
                    continue;
                if (KernelCopyUnsupported(errno)) {
                    // The switch does not advance done, so the same chunk is retried through the
                    // buffer, and it holds for the rest of this copy.
                    kernelCopy = false;
                    continue;
                }
                throw FileError(errno, "copy");
            }
            // Zero bytes before size is reached means the source is shorter than offset plus size.
            if (copied == 0)
                throw SourceEndedEarly();
            done += copied;
        } else {
            // The buffer is allocated only if the fallback is ever taken.
            if (!buffer)
                buffer = std::make_unique<char[]>(kCopyChunkSize);
            ssize_t got = ::pread(inFd, buffer.get(), static_cast<size_t>(chunk),
                                  static_cast<off_t>(offset + done));
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                throw FileError(errno, "read");
            }
            if (got == 0)
                throw SourceEndedEarly();
            WriteAll(outFd, std::string_view(buffer.get(), static_cast<size_t>(got)));
            done += got;
        }
        // Stopping is checked only between chunks and never after the last one, so a finished copy
        // returns true; a stopped copy leaves a partial prefix in outFd.
        if (done < size && stopRequested && stopRequested())
            return false;
    }
    return true;
}

}  // namespace tess
