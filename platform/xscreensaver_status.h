// Reading the answer of "xscreensaver-command -time".
#pragma once

#include <string_view>

namespace tess {

// True for "screen blanked since ..." and "screen locked since ...", false for "screen
// non-blanked since ..." and for anything that is not such an answer.
bool XScreenSaverReportsActive(std::string_view output);

}  // namespace tess
