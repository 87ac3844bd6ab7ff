// Installing the shared Flash component (the Flash runtime's files) that a package carries, into
// the folder where the player looks for it first ($XDG_DATA_HOME/tessavue/flash). Every show of
// the user shares it: a copy that is there already and not older stays, and uninstalling a show
// leaves it. A new copy takes the place of the old one in one step, so the folder always holds
// one whole runtime or the other, never a mix.
#pragma once

#include <string>

#include "setup/install_places.h"

namespace tess::setup {

enum class FlashInstall { Installed, Kept, Failed };

struct FlashInstallResult {
    FlashInstall outcome = FlashInstall::Failed;
    std::string message;  // for the user
};

// The runtime folder of the user's data folder.
std::string FlashComponentTarget(const InstallPlaces& places);

// `unpacked`: the component's folder as the cabinet was unpacked into the private staging
// folder (on the same file system as the target). On success it has been moved away.
FlashInstallResult InstallFlashComponent(const std::string& unpacked, const InstallPlaces& places);

}  // namespace tess::setup
