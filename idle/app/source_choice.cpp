/*
 * Tries the idle sources in a fixed order and returns the first that opens. Each opener fills its
 * own reason string when it fails, and the reasons are joined into `why` only when no source
 * opens.
 */
#include "idle/app/source_choice.h"

#include <cstdlib>

#include "idle/session/mutter_idle_source.h"
#include "idle/session/wayland_idle_source.h"
#include "idle/session/x11_idle_source.h"

namespace tess::idle {

std::unique_ptr<IdleSource> OpenSessionIdleSource(std::string& why) {
    std::string wayland, mutter, x11;
    if (auto source = OpenWaylandIdleSource(wayland))
        return source;
    if (auto source = OpenMutterIdleSource(mutter))
        return source;
    // A non-empty WAYLAND_DISPLAY stops the search before X11, so `why` ends with a note in place
    // of an X11 reason.
    const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    if (waylandDisplay && *waylandDisplay) {
        why = wayland + "; " + mutter + "; X11 is not used in a Wayland session";
        return nullptr;
    }
    if (auto source = OpenX11IdleSource(x11))
        return source;
    why = wayland + "; " + mutter + "; " + x11;
    return nullptr;
}

}  // namespace tess::idle
