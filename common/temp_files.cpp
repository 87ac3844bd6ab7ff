#include "common/temp_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "common/clean_path.h"
#include "common/error_report.h"
#include "common/temp_file_name.h"
#include "common/text.h"

namespace tess {

namespace {

constexpr const char* kThreadSection = "Thread";
constexpr const char* kThreadsKey = "Threads";
// Losing the race for a free name to another process this often means something is wrong.
constexpr int kMaxCreateAttempts = 100;

// lstat: a dangling link still blocks an exclusive creation, so it counts as taken.
bool PathExists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

TessError CreationError(int error, const std::string& path) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return TessError(errPathNotFound, "Path not found: " + path);
        case EACCES:
        case EPERM:
        case EROFS:
            return TessError(errPermissionDenied, "Permission denied: " + path);
        case ENOSPC:
        case EDQUOT:
            return TessError(errDiskFull, "Disk full: " + path);
        default:
            return TessError(errPathFileAccess, "Path/File access error: " + path);
    }
}

std::string ModificationTimeText(int fd) {
    struct stat info {};
    std::tm local{};
    char text[32] = "";
    if (fstat(fd, &info) == 0 && localtime_r(&info.st_mtime, &local))
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::optional<long long> ThreadIdOf(std::string_view entry) {
    entry = TrimBlanks(entry);
    long long id = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), id);
    if (entry.empty() || error != std::errc() || end != entry.data() + entry.size() || id < 0)
        return std::nullopt;
    return id;
}

// The "Threads" value holds ids each followed by ";". Ids are compared as whole entries: as
// substrings, 12 would count as present in "123;" and removing 23 would turn "123;" into "1;".
std::vector<std::string> ThreadEntries(std::string_view list) {
    std::vector<std::string> entries = SplitText(list, ";");
    std::erase_if(entries, [](const std::string& entry) { return entry.empty(); });
    return entries;
}

std::string JoinThreadEntries(const std::vector<std::string>& entries) {
    std::string list;
    for (const std::string& entry : entries)
        list += entry + ";";
    return list;
}

bool SameThread(const std::string& entry, long long id) {
    return ThreadIdOf(entry) == id;
}

}  // namespace

bool TaskRuns(long long id) {
    // Thread ids and process ids share one number space; signal 0 only asks whether the task is
    // there (EPERM: it is, but belongs to another user).
    if (id <= 0 || id > INT_MAX)
        return false;
    return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

TempFiles::TempFiles(SettingsStore& store, std::string app, long long threadId)
    : store_(store), app_(std::move(app)), threadId_(threadId), systemTemp_(SystemTempFolder()) {}

std::string TempFiles::PrepareTempFolder(const std::string& systemTemp,
                                         const std::string& programName) {
    std::string temp = systemTemp;
    if (temp.empty() || temp.back() != '/')
        temp += '/';
    // The shared level is open to every user, like the temporary folder itself; each program's
    // folder is private to its user, and one that anybody else could have planted is refused.
    const std::string shared = temp + "Tessavue";
    if (mkdir(shared.c_str(), 0777) == 0)
        chmod(shared.c_str(), 01777);
    struct stat info {};
    if (lstat(shared.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return {};
    const std::string own = CleanPath(shared + "/" + programName);
    mkdir(own.c_str(), 0700);
    if (lstat(own.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return {};
    return own;
}

std::string TempFiles::MakeTempFile(const std::string& folder, const std::string& extension) {
    try {
        std::string base = folder.empty() ? systemTemp_ : folder;
        if (!base.empty() && base.back() == '/')
            base.pop_back();
        for (int attempt = 1;; ++attempt) {
            const long long counter = FindFreeTempCounter(
                [&](long long k) { return PathExists(TempFileCandidate(base, k, extension)); });
            const std::string path = TempFileCandidate(base, counter, extension);
            // Exclusive creation: two runs that found the same free name cannot both get it.
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST && attempt < kMaxCreateAttempts)
                    continue;
                throw CreationError(errno, path);
            }
            const std::string created = ModificationTimeText(fd);
            close(fd);
            // Kept in memory as well: with a read-only or full settings folder the record is
            // skipped, and the run must still remove its own files.
            ownFiles_.push_back(path);
            store_.Write(app_, std::to_string(threadId_), path, created);
            return path;
        }
    } catch (...) {
        RethrowChained("TempFiles", "MakeTempFile");
    }
}

void TempFiles::RegisterThread() {
    store_.Update(app_, kThreadSection, kThreadsKey, [&](const std::string& list) {
        std::vector<std::string> entries = ThreadEntries(list);
        if (std::ranges::any_of(entries, [&](const auto& e) { return SameThread(e, threadId_); }))
            return list;
        return list + std::to_string(threadId_) + ";";
    });
}

void TempFiles::UnregisterThread(long long threadId) {
    store_.Update(app_, kThreadSection, kThreadsKey, [&](const std::string& list) {
        std::vector<std::string> entries = ThreadEntries(list);
        std::erase_if(entries, [&](const auto& e) { return SameThread(e, threadId); });
        return JoinThreadEntries(entries);
    });
    store_.DeleteSection(app_, std::to_string(threadId));
}

void TempFiles::CleanTempFiles(bool allThreads) {
    const std::string list = allThreads ? store_.Read(app_, kThreadSection, kThreadsKey) : "";
    if (list.empty()) {
        CleanThreadFiles(threadId_);
        return;
    }
    // Players of the same name (Show.scr and Show.exe, or copies in other folders) share these
    // records; the files of one that still runs are its own business.
    for (const std::string& entry : ThreadEntries(list))
        if (const std::optional<long long> id = ThreadIdOf(entry))
            if (*id == threadId_ || !taskRuns_(*id))
                CleanThreadFiles(*id);
}

void TempFiles::CleanThreadFiles(long long threadId) {
    if (threadId == threadId_)
        DeleteOwnFiles();
    const std::string section = std::to_string(threadId);
    const std::optional<SettingsEntries> entries = store_.ReadSection(app_, section);
    if (!entries) {
        UnregisterThread(threadId);
        return;
    }
    int failures = 0;
    for (const auto& [key, created] : *entries) {
        const std::string path = CleanPath(key);
        if (PathExists(path))
            unlink(path.c_str());
        if (PathExists(path))
            ++failures;
        else
            store_.DeleteKey(app_, section, key);
    }
    if (failures == 0)
        UnregisterThread(threadId);
}

void TempFiles::DeleteOwnFiles() {
    for (const std::string& path : ownFiles_)
        if (PathExists(path))
            unlink(path.c_str());
    std::erase_if(ownFiles_, [](const std::string& path) { return !PathExists(path); });
}

void TempFiles::DeleteOrRemember(const std::string& path) {
    if (path.empty() || !PathExists(path))
        return;
    unlink(path.c_str());
    if (!PathExists(path))
        std::erase(ownFiles_, path);
    if (!PathExists(path) || std::ranges::find(undeletedPaths_, path) != undeletedPaths_.end())
        return;
    undeletedPaths_.push_back(path);
    undeleted_ += path + ";";
}

void TempFiles::DeleteUndeletedFiles() {
    // The list stays as it is, so that later calls try again.
    for (const std::string& path : undeletedPaths_)
        unlink(path.c_str());
}

std::string SystemTempFolder() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    std::string folder = fromEnvironment && *fromEnvironment ? fromEnvironment : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

}  // namespace tess
