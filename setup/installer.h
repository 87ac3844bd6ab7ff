// Installing a package for the user running the setup program, and uninstalling it again.
// Install: read setup.lst, unpack the cabinet into a private folder, check that the player can
// run here, then move the show into its own folder, register a screensaver with XScreenSaver or
// give a slideshow its menu entries, and record every item. Uninstall removes the recorded
// items and nothing else. A show that is installed already is uninstalled first, so a second
// install replaces it cleanly.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "setup/install_places.h"
#include "setup/runtime_check.h"

namespace tess::setup {

struct SetupEnvironment {
    InstallPlaces places;
    RuntimeProbe probe;
    std::string selfPath;  // this program, copied beside the show for uninstalling
    std::function<void(const std::string& line)> status = [](const std::string&) {};
    // Finds a program along $PATH (the XScreenSaver test of the screensaver installer).
    std::function<std::optional<std::string>(std::string_view)> findProgram;
    std::string xscreensaverDefaults = "/etc/X11/app-defaults/XScreenSaver";
    // After a successful install, remove the package files (setup list, cabinet, this program)
    // from the setup folder: set when a self-extracting setup unpacked them into the temporary
    // folder, where nothing else would.
    bool removePackage = false;
};

// The environment of this process.
SetupEnvironment SystemSetupEnvironment();

struct SetupResult {
    bool ok = false;
    std::string message;  // what happened, for the user
    std::string id;       // the show's name for --uninstall
};

SetupResult InstallPackage(const std::string& setupFolder, SetupEnvironment& environment);
SetupResult UninstallShow(const std::string& id, SetupEnvironment& environment);

}  // namespace tess::setup
