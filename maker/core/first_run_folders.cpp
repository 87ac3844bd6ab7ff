/*
 * Sets up the default project, slide and music folders on a user's first start. The first-run mark
 * is a "Global" key that SetUpDefaultFolders checks and MarkFirstRunCompleted sets.
 */
#include "maker/core/first_run_folders.h"

#include "common/atomic_file.h"
#include "common/clean_path.h"
#include "common/maker_settings.h"
#include "common/text.h"

namespace tess::maker {

namespace {

const std::string kGlobalSection = "Global";
const std::string kFirstRunKey = "FirstRunFileAssociationCompleted";

void StoreFolder(SettingsStore& store, const std::string& key, const std::string& folder) {
    // An empty folder is skipped; otherwise the cleaned path is created with mode 0755 and is
    // stored only when MakeFolders reports success.
    if (folder.empty())
        return;
    const std::string clean = CleanPath(folder);
    if (MakeFolders(clean, 0755))
        store.Write(kMakerSettingsApp, kDefaultOptionsSection, key, clean);
}

}  // namespace

bool FirstRunCompleted(const SettingsStore& store) {
    return ToLowerAscii(store.Read(kMakerSettingsApp, kGlobalSection, kFirstRunKey)) == "yes";
}

void MarkFirstRunCompleted(SettingsStore& store) {
    store.Write(kMakerSettingsApp, kGlobalSection, kFirstRunKey, "yes");
}

void SetUpDefaultFolders(SettingsStore& store, const UserFolders& folders) {
    // Without a documents folder nothing is set up, since the projects folder and both fallbacks
    // are built under it.
    if (FirstRunCompleted(store) || folders.documents.empty())
        return;
    StoreFolder(store, "Projects", folders.documents + "/My Screensavers");
    StoreFolder(store, "Slides",
                folders.pictures.empty() ? folders.documents + "/My Pictures" : folders.pictures);
    StoreFolder(store, "Music",
                folders.music.empty() ? folders.documents + "/My Music" : folders.music);
}

}  // namespace tess::maker
