// The per-user settings store: text values addressed by application name, section and key.
// A read that fails gives the caller's default; a write that fails is skipped silently.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tess {

using SettingsEntries = std::vector<std::pair<std::string, std::string>>;

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    virtual std::string Read(const std::string& app, const std::string& section,
                             const std::string& key, const std::string& fallback = "") const = 0;
    virtual void Write(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& value) = 0;
    virtual void DeleteKey(const std::string& app, const std::string& section,
                           const std::string& key) = 0;
    virtual void DeleteSection(const std::string& app, const std::string& section) = 0;

    // Every key and value of a section in stored order; nullopt when the section does not exist.
    virtual std::optional<SettingsEntries> ReadSection(const std::string& app,
                                                       const std::string& section) const = 0;

    // Reads a value and writes what `change` makes of it as one step, so that two processes
    // editing the same value (the list of running threads) do not lose each other's change.
    virtual void Update(const std::string& app, const std::string& section, const std::string& key,
                        const std::function<std::string(const std::string&)>& change) = 0;
};

// Settings kept in memory: for tests and for runs that must not touch the user's files.
std::unique_ptr<SettingsStore> MakeMemorySettingsStore();

// One INI file per application name in `folder` (normally $XDG_CONFIG_HOME/Tessavue).
std::unique_ptr<SettingsStore> MakeIniSettingsStore(const std::string& folder);

// $XDG_CONFIG_HOME/Tessavue, or ~/.config/Tessavue.
std::string DefaultSettingsFolder();

}  // namespace tess
