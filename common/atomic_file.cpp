/*
 * Reads and replaces whole files with plain POSIX calls. WriteFileAtomically writes the new bytes
 * into a fresh temporary named after the target, sets its mode, syncs it, renames it over the
 * target and then syncs the folder, so a reader sees either the old content or the new.
 * RemoveStaleWriteFiles deletes temporaries of exactly that name shape, and MakeFolders builds a
 * missing folder chain before a write.
 */
#include "common/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace tess {

namespace {

// mkstemp replaces the six X; RemoveStaleWriteFiles matches exactly that shape.
constexpr std::string_view kWriteSuffix = ".tmp-";
constexpr size_t kRandomLength = 6;

// Examples: "app.ini" gives ".", "/app.ini" gives "/", "cfg/app.ini" gives "cfg".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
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

// The mask can only be read by setting it, so 022 is set briefly and the old mask restored at
// once.
mode_t CurrentUmask() {
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool WriteAllBytes(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A short write only advances past the bytes written; the loop sends the rest.
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

FileReadResult ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? FileReadResult::Missing
                                                     : FileReadResult::Failed;
    // Sized from the file so that a regular file arrives in one read; one byte more sees the end.
    struct stat info {};
    size_t capacity = 65536;
    // A regular file of 100 bytes gets 101: the first read returns 100, the second returns 0 and
    // ends the loop without regrowing. Other kinds start at 65536 bytes and double whenever the
    // buffer fills.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        capacity = static_cast<size_t>(info.st_size) + 1;
    bytes.resize(capacity);
    size_t used = 0;
    FileReadResult result = FileReadResult::Read;
    while (true) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t got = read(fd, bytes.data() + used, bytes.size() - used);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            result = FileReadResult::Failed;
            break;
        }
        used += static_cast<size_t>(got);
    }
    close(fd);
    bytes.resize(result == FileReadResult::Read ? used : 0);
    return result;
}

bool WriteFileAtomically(const std::string& path, std::string_view content, mode_t newFileMode,
                         int* error) {
    const std::string target = ResolvedTarget(path);
    // The temporary sits in the target's folder, so the final rename never has to cross file
    // systems, which rename cannot do.
    std::string temp = target + std::string(kWriteSuffix) + std::string(kRandomLength, 'X');
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = errno;
        return false;
    }
    struct stat existing {};
    // An existing file keeps its permission and special bits; a new one gets the requested mode
    // reduced by the umask, as open would do. The fchmod below replaces the mode mkostemp chose.
    const mode_t mode = stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777
                                                             : newFileMode & ~CurrentUmask();
    bool ok = WriteAllBytes(fd, content) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    // errno is saved before close can overwrite it; it only matters when a step above failed.
    int failure = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        // Only the unfinished temporary is removed; the target was never touched.
        unlink(temp.c_str());
        if (error)
            *error = failure;
        return false;
    }
    // The rename itself survives a power cut only once the folder is synced.
    const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: a failed folder sync does not change the result, since the new content is
    // already in place.
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

void RemoveStaleWriteFiles(const std::string& path) {
    const std::string folder = FolderOf(path);
    const size_t slash = path.rfind('/');
    // For "cfg/app.ini" the prefix is "app.ini.tmp-", and in folder "cfg" only names exactly six
    // characters longer than it are removed.
    const std::string prefix =
        (slash == std::string::npos ? path : path.substr(slash + 1)) + std::string(kWriteSuffix);
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.size() == prefix.size() + kRandomLength && name.starts_with(prefix))
            unlinkat(dirfd(listing), entry->d_name, 0);
    }
    closedir(listing);
}

bool MakeFolders(const std::string& folder, mode_t mode) {
    if (folder.empty())
        return false;
    if (IsFolder(folder))
        return true;
    // The search starts at index 1 so an absolute path never tries to create ""; "/a/b/c" creates
    // "/a", "/a/b", then "/a/b/c". mkdir errors, such as for existing levels, are ignored; the
    // final IsFolder check alone decides.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1))
        mkdir(folder.substr(0, slash).c_str(), mode);
    mkdir(folder.c_str(), mode);
    return IsFolder(folder);
}

}  // namespace tess
