// The player's command line: the screensaver host's arguments turned into one switch text, and
// the run mode that text selects. Standard C++ only, so that every form is tested as a table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

// The arguments after the program name joined by blanks. XScreenSaver's forms become the
// classic switches: "-window-id ID" (or "--window-id ID") is "/p ID" and wins over "-root"
// ("--root"), which is "/s".
std::string HostCommandLine(const std::vector<std::string>& arguments);

// True when the arguments hold XScreenSaver's "-root"/"--root" and no window id: then the show
// draws on $XSCREENSAVER_WINDOW when that is set.
bool IsRootForm(const std::vector<std::string>& arguments);

enum class RunMode { Slideshow, SetPassword, Run, Preview, Developer, Configure };

struct RunPlan {
    RunMode Mode = RunMode::Configure;
    std::string ModeWord;  // passed to SetAppTitle
    // The text that holds the window handle of "/p" (from the third character) or "/c:"
    // (from the fourth); read with ParseWindowHandle only when the mode needs it, so that a
    // run that ends early never fails on it.
    std::optional<std::string> HandleText;
};

// Selects the run mode from the whole command line and the program's own path. A path ending
// in ".exe" (any case) is a slideshow unless the switch is "/d"; the Flash variant treats "/d"
// as no switch at all.
RunPlan SelectRunMode(std::string_view commandLine, std::string_view ownPath, bool flashVariant);

// A window handle: decimal digits or "0x" + hexadecimal digits, blanks around it ignored.
// Anything else throws TessError "Type mismatch" (13), a value beyond 32 bits "Overflow" (6).
std::uint32_t ParseWindowHandle(std::string_view text);

}  // namespace tess
