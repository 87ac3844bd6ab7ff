/*
 * Opens a file for reading and keeps the descriptor and size only when it is a regular file;
 * otherwise fd_ keeps its initial value.
 */
#include "pack/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tess::pack {

InputFile::InputFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat info {};
    // Directories, devices and pipes are closed and rejected here, so their size is never
    // recorded.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

}  // namespace tess::pack
