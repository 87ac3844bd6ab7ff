/*
 * Reads and edits the maker's recent-project and start-page settings through a SettingsStore.
 * Slots "FileList1" onward are read one at a time and filtered into entries, and a project is
 * forgotten by deleting the slot keys that hold it. The start-page switch is one key written as
 * "256" or "0".
 */
#include "maker/core/start_page_entries.h"

#include <algorithm>

#include "common/maker_settings.h"
#include "common/recent_projects.h"
#include "common/text.h"

namespace tess::maker {

namespace {

const std::string kDontDisplayKey = "DontDisplayStartPage";

std::string Slot(int slot) {
    return "FileList" + std::to_string(slot);
}

std::string WithoutDoubledSeparators(std::string path) {
    std::string clean;
    for (char c : path) {
        // Collapses any run of slashes to one: "/a//b" becomes "/a/b".
        if (c == '/' && !clean.empty() && clean.back() == '/')
            continue;
        clean += c;
    }
    return clean;
}

}  // namespace

std::vector<RecentEntry> RecentStartEntries(const SettingsStore& store) {
    std::vector<RecentEntry> entries;
    std::vector<std::string> seen;
    for (int slot = 1; slot <= kRecentProjectSlots; ++slot) {
        const std::string path(
            TrimBlanks(store.Read(kMakerSettingsApp, kMainWindowSection, Slot(slot))));
        const std::size_t dot = path.find_last_of('.');
        const std::size_t slash = path.find_last_of('/');
        // The dot must lie after the last slash, so a dot in a folder name such as "/x.tvp/file"
        // does not make a project.
        const bool project = dot != std::string::npos &&
                             (slash == std::string::npos || dot > slash) &&
                             path.substr(dot + 1) == "tvp";
        // seen holds the trimmed stored text, so repeats are detected before separators are
        // collapsed: "/a//p.tvp" and "/a/p.tvp" both appear, each with path "/a/p.tvp".
        if (path.empty() || !project || std::find(seen.begin(), seen.end(), path) != seen.end())
            continue;
        seen.push_back(path);
        const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        RecentEntry entry;
        // For "/home/u/show.tvp" this gives name "show" and folder "/home/u/". A path without a
        // slash gets an empty folder.
        entry.name = path.substr(nameStart, dot - nameStart);
        entry.folder = path.substr(0, nameStart);
        entry.path = WithoutDoubledSeparators(entry.folder + entry.name + ".tvp");
        entries.push_back(entry);
    }
    return entries;
}

void ForgetRecentProject(SettingsStore& store, const std::string& path) {
    for (int slot = 1; slot <= kRecentProjectSlots; ++slot) {
        // Matches the trimmed stored text exactly, with no case folding or separator collapsing,
        // and checks every slot so duplicates all go.
        if (TrimBlanks(store.Read(kMakerSettingsApp, kMainWindowSection, Slot(slot))) == path)
            store.DeleteKey(kMakerSettingsApp, kMainWindowSection, Slot(slot));
    }
}

bool StartPageSwitchedOff(const SettingsStore& store) {
    return LenientNumber(store.Read(kMakerSettingsApp, kMainWindowSection, kDontDisplayKey)) == 256;
}

void SwitchStartPageOff(SettingsStore& store, bool off) {
    store.Write(kMakerSettingsApp, kMainWindowSection, kDontDisplayKey, off ? "256" : "0");
}

}  // namespace tess::maker
