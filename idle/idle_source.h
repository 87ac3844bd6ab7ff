// Where the session's idle time comes from: one interface over the Wayland protocols, Mutter's
// D-Bus idle monitor and X11's screen-saver extension, so that the watch does not care which.
#pragma once

#include <optional>
#include <string_view>

namespace tess::idle {

class IdleSource {
  public:
    virtual ~IdleSource() = default;
    // The source's name for the trace and --status ("x11", "mutter", "ext-idle-notify-v1",
    // "org_kde_kwin_idle").
    virtual std::string_view Name() const = 0;
    // Idle means no input for this many milliseconds. Sources told by the session (Wayland)
    // ask it again with the new time.
    virtual void SetTimeout(long long milliseconds) = 0;
    // Whether the session is idle now; nullopt once the session is gone (connection lost).
    virtual std::optional<bool> PollIdle() = 0;
};

}  // namespace tess::idle
