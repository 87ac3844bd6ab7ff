// The default folders a new user gets: projects in "My Screensavers" under the documents folder,
// slides and music in the user's pictures and music folders (or new ones under the documents
// folder when the system names none). Each is stored under "frmOptions" once it exists.
#pragma once

#include <string>

#include "common/settings_store.h"

namespace tess::maker {

struct UserFolders {
    std::string documents;
    std::string pictures;  // empty when the system has none
    std::string music;
};

// True once the first start has completed ("FirstRunFileAssociationCompleted" is "yes" in any
// case).
bool FirstRunCompleted(const SettingsStore& store);
void MarkFirstRunCompleted(SettingsStore& store);

// Creates the folders with all missing levels and stores those that exist afterwards; a folder
// that cannot be made is left out silently. Does nothing once the first run has completed.
void SetUpDefaultFolders(SettingsStore& store, const UserFolders& folders);

}  // namespace tess::maker
