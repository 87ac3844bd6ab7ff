// Which idle source the session offers: the Wayland compositor's protocols, then Mutter's D-Bus
// monitor, then X11's extension. In a Wayland session X11 is never used: XWayland sees only
// the input of X11 programs, so the session would look idle while someone types.
#pragma once

#include <memory>
#include <string>

#include "idle/idle_source.h"

namespace tess::idle {

// nullptr when none works; `why` then says what each one lacked.
std::unique_ptr<IdleSource> OpenSessionIdleSource(std::string& why);

}  // namespace tess::idle
