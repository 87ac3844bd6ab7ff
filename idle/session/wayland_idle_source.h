// The idle time of a Wayland session, told by the compositor: ext-idle-notify-v1 where it is
// offered (KWin, newer wlroots desktops), else the older org_kde_kwin_idle (Sway 1.7, older
// KDE). Both notify "idle" after the timeout without input and "resumed" on input; compositors
// hold the notification back while an application inhibits idle.
#pragma once

#include <memory>
#include <string>

#include "idle/idle_source.h"

namespace tess::idle {

// nullptr and `why` set when there is no Wayland socket, the compositor cannot be reached or
// offers neither protocol (or no seat).
std::unique_ptr<IdleSource> OpenWaylandIdleSource(std::string& why);

}  // namespace tess::idle
