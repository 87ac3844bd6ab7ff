// The idle time of an X11 session from the MIT-SCREEN-SAVER extension (XScreenSaverQueryInfo):
// the milliseconds since the last input the server saw.
#pragma once

#include <memory>
#include <string>

#include "idle/idle_source.h"

namespace tess::idle {

// nullopt-like nullptr and `why` set when $DISPLAY is unset, cannot be opened or lacks the
// extension.
std::unique_ptr<IdleSource> OpenX11IdleSource(std::string& why);

}  // namespace tess::idle
