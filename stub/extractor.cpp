#include "stub/extractor.h"

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "stub/directory_reader.h"
#include "stub/marker_search.h"

extern char** environ;

namespace tess::stub {

namespace {

constexpr uint64_t kLargestArchive = 0xFFFFFFFFull;
constexpr size_t kFolderRoom = 4096;

// Static, so that the stub's image stays small and its stack shallow.
unsigned char copyBuffer[256 * 1024];
char extractionFolder[kFolderRoom];
char targetPath[kFolderRoom + kLineRoom];
DirectorySummary summary;

ssize_t ReadFromFile(void* context, uint64_t offset, void* buffer, size_t size) {
    int fd = *static_cast<int*>(context);
    size_t done = 0;
    while (done < size) {
        ssize_t got = pread(fd, static_cast<unsigned char*>(buffer) + done, size - done,
                            static_cast<off_t>(offset + done));
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

class FileCloser {
  public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }

  private:
    int fd_;
};

bool WriteAll(int fd, const unsigned char* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, bytes, size);
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// "~" is the user's temporary folder ($TMPDIR or /tmp, ending in "/"); any other folder is
// created one level deep, ignoring an existing one or a failure as the directory asks.
void PrepareFolder(const char* folder) {
    extractionFolder[0] = '\0';
    if (strcmp(folder, "~") != 0) {
        AppendText(extractionFolder, kFolderRoom, folder);
        mkdir(folder, 0777);
        return;
    }
    const char* temp = getenv("TMPDIR");
    if (temp == nullptr || temp[0] == '\0' || strlen(temp) + 2 > kFolderRoom) {
        temp = "/tmp";
    }
    size_t length = AppendText(extractionFolder, kFolderRoom, temp);
    if (extractionFolder[length - 1] != '/') {
        AppendText(extractionFolder, kFolderRoom, "/");
    }
}

// The folder followed directly by the name: both fit, so nothing is ever cut.
const char* TargetFor(const char* name) {
    targetPath[0] = '\0';
    AppendText(targetPath, sizeof targetPath, extractionFolder);
    AppendText(targetPath, sizeof targetPath, name);
    return targetPath;
}

StubStatus WriteEntry(const ByteSource& source, uint64_t offset, uint64_t size, const char* name) {
    // No symbolic link is followed, so a link planted in a shared folder cannot redirect the
    // write outside the extraction folder.
    int out = open(TargetFor(name), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (out < 0) {
        return StubStatus::CreateFailed;
    }
    FileCloser closer(out);
    while (size > 0) {
        size_t piece = size < sizeof copyBuffer ? static_cast<size_t>(size) : sizeof copyBuffer;
        ssize_t got = source.ReadAt(offset, copyBuffer, piece);
        if (got < 0) {
            return StubStatus::IoError;
        }
        if (got == 0) {
            break;
        }
        // A file that cannot be written whole is as lost as one that cannot be created.
        if (!WriteAll(out, copyBuffer, static_cast<size_t>(got))) {
            return StubStatus::CreateFailed;
        }
        offset += static_cast<uint64_t>(got);
        size -= static_cast<uint64_t>(got);
    }
    return StubStatus::Ok;
}

StubStatus WriteEntries(const ByteSource& source, uint64_t afterMarker, uint64_t dataStart) {
    DirectoryReader reader(source, afterMarker);
    char name[kLineRoom];
    char folder[kLineRoom];
    StubStatus status = reader.ReadHeader(name, folder);
    uint64_t offset = dataStart;
    for (bool atEnd = false; status == StubStatus::Ok;) {
        uint64_t size = 0;
        status = reader.ReadEntry(name, &size, &atEnd);
        if (status != StubStatus::Ok || atEnd) {
            break;
        }
        status = WriteEntry(source, offset, size, name);
        offset += size;
    }
    return status;
}

// Gives the program its execute bits (where it has read bits) and starts it without waiting;
// the middle process ends at once, so the program never lingers as our child.
void StartProgram(const char* path) {
    struct stat info;
    if (stat(path, &info) == 0) {
        chmod(path, (info.st_mode & 07777) | ((info.st_mode & 0444) >> 2));
    }
    pid_t middle = fork();
    if (middle == 0) {
        if (fork() == 0) {
            char* const arguments[] = {const_cast<char*>(path), nullptr};
            execve(path, arguments, environ);
        }
        _exit(0);
    }
    if (middle > 0) {
        waitpid(middle, nullptr, 0);
    }
}

StubStatus Extract(const char* archivePath) {
    int fd = open(archivePath, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return StubStatus::OpenFailed;
    }
    FileCloser closer(fd);
    struct stat info;
    if (fstat(fd, &info) != 0) {
        return StubStatus::IoError;
    }
    uint64_t length = static_cast<uint64_t>(info.st_size);
    if (length > kLargestArchive) {
        return StubStatus::TooBig;
    }
    ByteSource source{&ReadFromFile, &fd};
    uint64_t marker = 0;
    StubStatus status = FindDirectoryMarker(source, length, &marker);
    if (status != StubStatus::Ok) {
        return status;
    }
    uint64_t afterMarker = marker + kMarkerLength;
    status = ScanDirectory(source, afterMarker, &summary);
    if (status != StubStatus::Ok) {
        return status;
    }
    // Sizes that add up to more than the space before the marker: the data cannot be there.
    if (summary.totalSize > marker) {
        return StubStatus::CorruptSizes;
    }
    uint64_t dataStart = marker - summary.totalSize;
    char head[kMarkerHeadLength];
    ssize_t got = source.ReadAt(dataStart + summary.totalSize, head, sizeof head);
    if (got < 0) {
        return StubStatus::IoError;
    }
    if (got != sizeof head || memcmp(head, kMarkerHead, sizeof head) != 0) {
        return StubStatus::CorruptFile;
    }
    PrepareFolder(summary.folder);
    status = WriteEntries(source, afterMarker, dataStart);
    if (status != StubStatus::Ok) {
        return status;
    }
    if (summary.runEntry[0] == '\0') {
        return StubStatus::RunNotListed;
    }
    StartProgram(TargetFor(summary.runEntry));
    return StubStatus::Ok;
}

}  // namespace

bool RunExtractor(const char* archivePath, char* message) {
    summary.runName[0] = '\0';
    StubStatus status = Extract(archivePath);
    message[0] = '\0';
    if (status == StubStatus::Ok) {
        return true;
    }
    if (status == StubStatus::RunNotListed) {
        AppendText(message, kMessageMax + 1, summary.runName);
    }
    AppendText(message, kMessageMax + 1, StatusMessage(status));
    return false;
}

}  // namespace tess::stub
