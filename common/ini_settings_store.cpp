// The settings store on disk: one INI file per application name. Writers serialise on a lock
// file beside it, re-read the file under the lock and replace it atomically, so several running
// copies of a program never lose each other's changes and a killed writer never leaves a broken
// file. Readers take no lock: the file they open is always a whole one.
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>

#include "common/atomic_file.h"
#include "common/ini_text.h"
#include "common/settings_store.h"

namespace tess {

namespace {

class ExclusiveFileLock {
  public:
    explicit ExclusiveFileLock(const std::string& path)
        : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ < 0)
            return;
        int result;
        do {
            result = flock(fd_, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        if (result != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~ExclusiveFileLock() {
        if (fd_ >= 0)
            close(fd_);
    }
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

    bool Held() const { return fd_ >= 0; }

  private:
    int fd_;
};

// The name becomes a file name: anything that could leave the folder is refused.
bool IsUsableAppName(const std::string& app) {
    return !app.empty() && app != "." && app != ".." &&
           app.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

class IniSettingsStore : public SettingsStore {
  public:
    explicit IniSettingsStore(std::string folder) : folder_(std::move(folder)) {}

    std::string Read(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& fallback) const override {
        std::lock_guard lock(cacheMutex_);
        const std::string* value = FindValue(CurrentDocument(app), section, key);
        return value ? *value : fallback;
    }

    std::optional<SettingsEntries> ReadSection(const std::string& app,
                                               const std::string& section) const override {
        std::lock_guard lock(cacheMutex_);
        const IniSection* found = FindSection(CurrentDocument(app), section);
        if (!found)
            return std::nullopt;
        return found->entries;
    }

    void Write(const std::string& app, const std::string& section, const std::string& key,
               const std::string& value) override {
        Change(app, [&](IniDocument& document) { return SetValue(document, section, key, value); });
    }

    void DeleteKey(const std::string& app, const std::string& section,
                   const std::string& key) override {
        Change(app, [&](IniDocument& document) { return RemoveKey(document, section, key); });
    }

    void DeleteSection(const std::string& app, const std::string& section) override {
        Change(app, [&](IniDocument& document) { return RemoveSection(document, section); });
    }

    void Update(const std::string& app, const std::string& section, const std::string& key,
                const std::function<std::string(const std::string&)>& change) override {
        Change(app, [&](IniDocument& document) {
            const std::string* current = FindValue(document, section, key);
            return SetValue(document, section, key, change(current ? *current : std::string()));
        });
    }

  private:
    struct CachedFile {
        std::string bytes;
        IniDocument document;
    };

    std::string FileOf(const std::string& app) const { return folder_ + "/" + app + ".ini"; }

    // Parsing is the costly part of a read, so the parse of unchanged bytes is reused.
    const IniDocument& CurrentDocument(const std::string& app) const {
        static const IniDocument kEmpty;
        if (folder_.empty() || !IsUsableAppName(app))
            return kEmpty;
        std::string bytes;
        if (ReadWholeFile(FileOf(app), bytes) != FileReadResult::Read)
            return kEmpty;
        CachedFile& cached = cache_[app];
        if (cached.bytes != bytes) {
            cached.document = ParseIniText(bytes);
            cached.bytes = std::move(bytes);
        }
        return cached.document;
    }

    // Runs `edit` on the latest file under the writers' lock and stores the result when it
    // reports a change. Any failure skips the write without a word, as a failed write must.
    template <typename Edit>
    void Change(const std::string& app, Edit edit) {
        if (folder_.empty() || !IsUsableAppName(app) || !MakeFolders(folder_, 0700))
            return;
        const std::string file = FileOf(app);
        ExclusiveFileLock lock(file + ".lock");
        if (!lock.Held())
            return;
        RemoveStaleWriteFiles(file);
        std::string bytes;
        // An unreadable file is left alone rather than replaced by this one change.
        if (ReadWholeFile(file, bytes) == FileReadResult::Failed)
            return;
        IniDocument document = ParseIniText(bytes);
        if (edit(document))
            WriteFileAtomically(file, EncodeIniText(document), 0600);
    }

    std::string folder_;
    mutable std::mutex cacheMutex_;
    mutable std::map<std::string, CachedFile> cache_;
};

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

}  // namespace

std::unique_ptr<SettingsStore> MakeIniSettingsStore(const std::string& folder) {
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    return std::make_unique<IniSettingsStore>(std::move(trimmed));
}

std::string DefaultSettingsFolder() {
    // A relative XDG_CONFIG_HOME is invalid and is ignored, as the base-directory rules say.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return std::string(config) + "/Tessavue";
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.config/Tessavue";
}

}  // namespace tess
