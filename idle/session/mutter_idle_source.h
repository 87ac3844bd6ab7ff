// GNOME's idle time: org.gnome.Mutter.IdleMonitor on the session bus (GetIdletime of the core
// monitor, in milliseconds), in GNOME's Wayland and X11 sessions alike.
#pragma once

#include <memory>
#include <string>

#include "idle/idle_source.h"

namespace tess::idle {

// nullptr and `why` set when there is no session bus or nobody owns the monitor's name.
std::unique_ptr<IdleSource> OpenMutterIdleSource(std::string& why);

}  // namespace tess::idle
