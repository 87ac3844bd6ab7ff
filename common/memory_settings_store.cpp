// Settings kept in memory, in the order they were first written.
#include <map>
#include <mutex>

#include "common/settings_store.h"

namespace tess {

namespace {

// A SettingsStore held in a map keyed by (app, section); each section's entries keep the order
// their keys were first written, and one mutex guards every call.
class MemorySettingsStore : public SettingsStore {
  public:
    std::string Read(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& fallback) const override {
        std::lock_guard lock(mutex_);
        const SettingsEntries* entries = Find(app, section);
        if (!entries)
            return fallback;
        // A linear scan; SetLocked keeps each key once per section, so the first match is the only
        // one.
        for (const auto& [k, v] : *entries)
            if (k == key)
                return v;
        return fallback;
    }

    void Write(const std::string& app, const std::string& section, const std::string& key,
               const std::string& value) override {
        std::lock_guard lock(mutex_);
        SetLocked(app, section, key, value);
    }

    void DeleteKey(const std::string& app, const std::string& section,
                   const std::string& key) override {
        std::lock_guard lock(mutex_);
        auto it = sections_.find({app, section});
        if (it == sections_.end())
            return;
        // Removes the key but keeps the section, even when it is left empty, so ReadSection still
        // returns it rather than nullopt.
        std::erase_if(it->second, [&](const auto& entry) { return entry.first == key; });
    }

    void DeleteSection(const std::string& app, const std::string& section) override {
        std::lock_guard lock(mutex_);
        sections_.erase({app, section});
    }

    std::optional<SettingsEntries> ReadSection(const std::string& app,
                                               const std::string& section) const override {
        std::lock_guard lock(mutex_);
        const SettingsEntries* entries = Find(app, section);
        if (!entries)
            return std::nullopt;
        // Returned by value, so the caller's list stays valid after the lock is released and later
        // writes change the map.
        return *entries;
    }

    void Update(const std::string& app, const std::string& section, const std::string& key,
                const std::function<std::string(const std::string&)>& change) override {
        std::lock_guard lock(mutex_);
        // A missing section or key hands change an empty string; the read and the write happen
        // under one lock, so no other call can come between them.
        std::string current;
        if (const SettingsEntries* entries = Find(app, section))
            for (const auto& [k, v] : *entries)
                if (k == key)
                    current = v;
        // change runs while the mutex is held, so it must not call back into this store:
        // std::mutex is not recursive.
        SetLocked(app, section, key, change(current));
    }

  private:
    const SettingsEntries* Find(const std::string& app, const std::string& section) const {
        auto it = sections_.find({app, section});
        return it == sections_.end() ? nullptr : &it->second;
    }

    void SetLocked(const std::string& app, const std::string& section, const std::string& key,
                   const std::string& value) {
        // operator[] creates the section when it is absent, so a write is what makes a new section
        // appear.
        SettingsEntries& entries = sections_[{app, section}];
        for (auto& [k, v] : entries) {
            if (k == key) {
                v = value;
                return;
            }
        }
        // A new key goes to the end, which is what keeps first-written order.
        entries.emplace_back(key, value);
    }

    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, SettingsEntries> sections_;
};

}  // namespace

std::unique_ptr<SettingsStore> MakeMemorySettingsStore() {
    return std::make_unique<MemorySettingsStore>();
}

}  // namespace tess
