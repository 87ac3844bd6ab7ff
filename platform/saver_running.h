// Whether the desktop's screen saver is running now: XScreenSaver when it is installed, else
// the freedesktop ScreenSaver service on the session bus; false when nobody answers.
#pragma once

namespace tess {

bool IsSaverRunning();

}  // namespace tess
