// How this run of the player shows its slides: the facts the start-up decided before the window
// was shown. Only the shuffle flags change during a run (the viewer's About... dialog).
#pragma once

#include <string>

namespace tess {

struct ShowMode {
    bool Slideshow = false;    // command bar; only Esc and "Close Slideshow" end the show
    bool PreviewMode = false;  // drawing into the host's preview window; nothing ends it here
    bool TestRun = false;      // the maker's test run: media from their own paths
    bool NoSoundDevice = false;
    bool ShuffleSlidesOn = false;
    bool ShuffleMusicOn = false;
    std::string SettingsApp;  // application name of the player's settings ("Mute")
};

}  // namespace tess
