// What a run does after its payload is read: refuse an empty payload, refuse a slideshow-only
// build started as a screensaver, or show in slideshow or screensaver behaviour.
#pragma once

#include <string_view>

namespace tess {

enum class ShowDecision {
    Empty,     // "Empty Screensaver!"
    Disabled,  // "Screensaver mode disabled."
    Show,
};

struct SaverBehaviour {
    ShowDecision Decision = ShowDecision::Show;
    bool Slideshow = false;  // command bar shown, input does not end the show
};

inline constexpr std::string_view kEmptySaverMessage = "Empty Screensaver!";
inline constexpr std::string_view kSaverDisabledMessage = "Screensaver mode disabled.";
inline constexpr std::string_view kOneSlideshowMessage =
    "Cannot run more than one instance of Slideshow.";

// `fileType` is the options block's "FileType": 0 built as a screensaver (never a slideshow),
// 1 built as a slideshow (refused unless the file is a ".exe"), anything else follows the name.
SaverBehaviour DecideBehaviour(bool hasSlides, bool hasMusic, std::string_view saverPath,
                               long long fileType);

}  // namespace tess
