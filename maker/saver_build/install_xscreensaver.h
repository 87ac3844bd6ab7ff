// Installing a built screensaver: XScreenSaver runs one command per entry of the "programs:"
// resource in ~/.xscreensaver (entries separated by "\n", physical lines continued with a
// trailing "\", a leading "-" disabling an entry) and shows the one that "selected:" names
// when "mode:" is "one". Entries of the system list (/etc/X11/app-defaults/XScreenSaver) that
// the user's list lacks are added after it, so a user entry's index in the merged list is its
// index in the user's list. XScreenSaver reloads the file when it changes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "maker/saver_build/create_screensaver.h"

namespace tess {

// The entry that runs the saver full screen: its absolute path (in single quotes when it holds
// anything but plain path characters) followed by "--root". nullopt for a path that the
// resource file or the shell cannot carry safely: a relative path, or one holding a quote, a
// backslash or a control character.
std::optional<std::string> SaverCommand(std::string_view saverPath);

struct XScreenSaverEdit {
    std::string text;  // the new ~/.xscreensaver
    int selected = 0;  // the saver's index in the merged list
};

// Adds the saver's entry to the user's list, or rewrites (and enables) the entry that runs the
// same file, and selects it with "mode: one" and "selected: N". Every other line stays as it
// was. A user file without a list starts from the system list, so that no saver goes missing.
XScreenSaverEdit RegisterWithXScreenSaver(std::string_view userText, std::string_view systemText,
                                          std::string_view saverPath, std::string_view command);

// The user's list without the entries that run the saver (the setup program's uninstall); the
// selection follows the saver it named. Without such an entry the text comes back unchanged.
std::string RemoveFromXScreenSaver(std::string_view userText, std::string_view saverPath);

// The program's path from $PATH, or nullopt.
std::optional<std::string> FindProgramInPath(std::string_view program);

// Starts the program on its own, not waiting for it and leaving no child behind.
void StartDetached(const std::string& programPath);

inline constexpr std::string_view kNoXScreenSaver =
    "XScreenSaver is not installed. Install it (for example with \"sudo apt install "
    "xscreensaver\"), then install the Screensaver again.";
inline constexpr std::string_view kUnsafeSaverPath =
    "its path holds a quote, a backslash or a control character, which XScreenSaver's settings "
    "cannot carry. Move or rename the file and install it again.";

struct XScreenSaverPlaces {
    std::string userFile;  // normally ~/.xscreensaver
    std::string systemDefaults = "/etc/X11/app-defaults/XScreenSaver";
};

class XScreenSaverInstaller : public ScreensaverInstaller {
  public:
    using ProgramFinder = std::function<std::optional<std::string>(std::string_view)>;
    using ProgramStarter = std::function<void(const std::string&)>;

    XScreenSaverInstaller(XScreenSaverPlaces places, ProgramFinder findProgram = FindProgramInPath,
                          ProgramStarter startProgram = StartDetached);

    // Without the xscreensaver program nothing is written and the problem says how to get it.
    InstallResult Install(const std::string& saverPath) override;
    // Starts xscreensaver-settings when it exists.
    void OpenSettings() override;

  private:
    XScreenSaverPlaces places_;
    ProgramFinder findProgram_;
    ProgramStarter startProgram_;
};

// ~/.xscreensaver of the user running the program ($HOME).
XScreenSaverPlaces DefaultXScreenSaverPlaces();

}  // namespace tess
