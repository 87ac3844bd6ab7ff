// When user activity ends the show: any key, click or cursor movement ends a screensaver, sixteen
// window mouse-move events are needed (two in the maker's test run), and in slideshow and
// preview mode activity only keeps the command bar up.
#pragma once

#include <string_view>

#include "player/engine/show_mode.h"

namespace tess {

enum class Activity {
    MouseMove,    // the soft event: a window mouse-move to a new position
    CursorMoved,  // the cursor polling found the cursor elsewhere
    Key,          // a key down or up
    MouseButton,  // a mouse button down or up on the window
    Command,      // a command-bar button
};

// The activity counter after one event; unchanged in slideshow and preview mode.
double CountActivity(double count, Activity activity, const ShowMode& mode);

inline bool ActivityEndsShow(double count) {
    return count > 15;
}

// The cause word of the "stop" trace line for an activity that ended the show.
std::string_view StopCause(Activity activity);

inline constexpr std::string_view kStopCauseEsc = "esc";
inline constexpr std::string_view kStopCauseClose = "close";

}  // namespace tess
