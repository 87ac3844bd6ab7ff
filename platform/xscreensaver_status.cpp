/*
 * Looks for the phrases anywhere: "non-blanked" means inactive, then "screen blanked" or "screen
 * locked" means active.
 */
#include "platform/xscreensaver_status.h"

namespace tess {

bool XScreenSaverReportsActive(std::string_view output) {
    if (output.find("non-blanked") != std::string_view::npos)
        return false;
    return output.find("screen blanked") != std::string_view::npos ||
           output.find("screen locked") != std::string_view::npos;
}

}  // namespace tess
