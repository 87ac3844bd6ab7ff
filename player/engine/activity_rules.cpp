/*
 * Turns one user event into the new activity count, and names the cause of a stop.
 */
#include "player/engine/activity_rules.h"

namespace tess {

double CountActivity(double count, Activity activity, const ShowMode& mode) {
    // No event changes the count here, so ActivityEndsShow stays false.
    if (mode.PreviewMode || mode.Slideshow)
        return count;
    // Every event adds 10 in the test run: 0, 10, 20, so the second event passes 15.
    if (mode.TestRun)
        return count + 10;
    if (activity == Activity::MouseMove)
        return count + 1;
    // Any other event sets 16, so one key, button, command or cursor move ends the show at once.
    return 16;
}

std::string_view StopCause(Activity activity) {
    switch (activity) {
        case Activity::Key:
            return "key";
        case Activity::MouseButton:
        case Activity::Command:
            return "click";
        case Activity::MouseMove:
        case Activity::CursorMoved:
            return "mouse";
    }
    // Reached only for a value outside the enumerators.
    return "mouse";
}

}  // namespace tess
