// Reading the setup list "setup.lst" that a package carries: the cabinet, the title, the program
// to install, whether it is a slideshow (which gets a menu entry) or a screensaver, and whether
// the Flash component comes with it. Every name in it is outside input and must be a bare file
// name.
#pragma once

#include <string>
#include <string_view>

namespace tess::setup {

struct SetupPlan {
    std::string cabinet;  // CabFile: the cabinet beside the setup list
    std::string title;
    std::string program;  // AppExe: the screensaver or slideshow file
    bool slideshow = false;
    // The list names the shared Flash component: the runtime's files in the cabinet's "flash"
    // folder, installed for every show of the user.
    bool flashComponent = false;
};

struct SetupListRead {
    SetupPlan plan;
    std::string problem;  // empty when the list is usable
};

SetupListRead ReadSetupList(std::string_view text);

}  // namespace tess::setup
