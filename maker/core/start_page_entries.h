// The Recent tab of the start page: the recent projects as rows of name and folder, and the
// removal of a project that no longer exists from the recent list.
#pragma once

#include <string>
#include <vector>

#include "common/settings_store.h"

namespace tess::maker {

struct RecentEntry {
    std::string name;    // file name without folder and ".tvp"
    std::string folder;  // with a trailing "/"
    std::string path;    // folder + name + ".tvp", doubled separators collapsed

    bool operator==(const RecentEntry&) const = default;
};

// "FileList1" to "FileList19" in order, trimmed; empty entries, entries whose extension is not
// exactly "tvp" and repeats of an earlier entry are left out.
std::vector<RecentEntry> RecentStartEntries(const SettingsStore& store);

// Deletes every "FileList" setting whose trimmed value is `path`.
void ForgetRecentProject(SettingsStore& store, const std::string& path);

// "DontDisplayStartPage" read as the number 256: the start page stays closed at start-up.
bool StartPageSwitchedOff(const SettingsStore& store);
void SwitchStartPageOff(SettingsStore& store, bool off);

}  // namespace tess::maker
