/*
 * Keeps one append-only work file, and length_ counts every byte written to it. Append copies a
 * source file to its end in pieces of kCopyPiece bytes and returns how many arrived. CopyInto
 * streams those length_ bytes into an ArchiveWriter through a second descriptor opened for
 * reading. Remove closes the file and unlinks it.
 */
#include "pack/work_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/error_report.h"
#include "pack/archive_writer.h"
#include "pack/input_file.h"

namespace tess::pack {

// For example, "" gives "temp.bin", "/home/a/" gives "/home/a/temp.bin" and "/home/a" also gives
// "/home/a/temp.bin".
WorkFile::WorkFile(const std::string& folder)
    : path_(folder.empty() || folder.back() == '/' ? folder + kWorkFileName
                                                   : folder + "/" + kWorkFileName) {
    // O_TRUNC empties a temp.bin left from an earlier run, and O_APPEND makes every write land at
    // the end.
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0666);
}

WorkFile::~WorkFile() {
    Remove();
}

std::uint64_t WorkFile::Append(const std::string& path) {
    InputFile input(path);
    if (!IsOpen() || !input.IsOpen()) {
        return 0;
    }
    std::vector<char> buffer(kCopyPiece);
    std::uint64_t appended = 0;
    for (;;) {
        ssize_t got = read(input.Descriptor(), buffer.data(), buffer.size());
        // A read interrupted by a signal is retried. End of file or a read error ends the copy
        // with what was appended so far.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return appended;
        }
        // Only what reached the work file counts, so the sizes always match its content.
        for (ssize_t done = 0; done < got;) {
            ssize_t written =
                write(fd_, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (written < 0 && errno == EINTR) {
                continue;
            }
            // A failed or zero-byte write also stops here, so a partly copied file is counted only
            // up to its last written byte.
            if (written <= 0) {
                return appended;
            }
            done += written;
            appended += static_cast<std::uint64_t>(written);
            length_ += static_cast<std::uint64_t>(written);
        }
    }
}

void WorkFile::CopyInto(ArchiveWriter& writer) {
    try {
        InputFile data(path_);
        // With nothing appended, neither file needs to be open and nothing is copied.
        if (length_ > 0 && (!IsOpen() || !data.IsOpen())) {
            throw TessError(errFileNotFound, path_ + ": cannot be read back");
        }
        if (length_ > 0 && writer.CopyFrom(data.Descriptor(), length_) != length_) {
            throw TessError(errInputPastEnd, path_ + ": shorter than the files added to it");
        }
    } catch (...) {
        RethrowChained("WorkFile", "CopyInto");
    }
}

void WorkFile::Remove() {
    // The fd_ check makes a second call do nothing, including the one from the destructor.
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
        unlink(path_.c_str());
    }
}

}  // namespace tess::pack
