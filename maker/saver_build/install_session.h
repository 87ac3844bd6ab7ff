// Installing a built screensaver for the session at hand: into XScreenSaver in an X11 session
// where XScreenSaver runs (unchanged), else with tessidle, which watches the session's idle time
// itself (Wayland desktops, GNOME, X11 without XScreenSaver): the file is selected in tessidle's
// settings, tessidle is switched on with its autostart entry and started now.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/settings_store.h"
#include "maker/saver_build/create_screensaver.h"
#include "maker/saver_build/install_xscreensaver.h"

namespace tess {

inline constexpr std::string_view kNoIdleProgram =
    "XScreenSaver does not run in this session, and tessidle, which starts screensavers where "
    "it does not, was found neither beside this program nor on the PATH. Install Tessavue's "
    "tessidle (or start XScreenSaver in an X11 session), then install the Screensaver again.";
inline constexpr std::string_view kIdleAutostartFailed =
    "tessidle's autostart entry could not be written";

struct IdleRegistration {
    SettingsStore& store;
    std::string idleProgram;    // tessidle's path; empty: not found
    std::string autostartPath;  // where its XDG autostart entry goes
};

class SessionSaverInstaller : public ScreensaverInstaller {
  public:
    using Check = std::function<bool()>;
    using ProgramStarter = std::function<void(const std::string&)>;

    SessionSaverInstaller(std::unique_ptr<ScreensaverInstaller> xscreensaver, IdleRegistration idle,
                          Check xscreensaverInCharge, ProgramStarter startProgram = StartDetached);

    InstallResult Install(const std::string& saverPath) override;
    // XScreenSaver's settings after an install there; tessidle has no window to open.
    void OpenSettings() override;

  private:
    std::unique_ptr<ScreensaverInstaller> xscreensaver_;
    IdleRegistration idle_;
    Check xscreensaverInCharge_;
    ProgramStarter startProgram_;
    bool installedInXScreenSaver_ = false;
};

// True in an X11 session (DISPLAY set, WAYLAND_DISPLAY not) where the user's xscreensaver runs.
bool XScreenSaverInCharge();

// tessidle beside the program in `ownFolder`, else along $PATH.
std::optional<std::string> FindIdleProgram(const std::string& ownFolder);

// The installer of tessmaker and its editor: the user's ~/.xscreensaver, the settings store
// and tessidle found from `ownFolder`.
std::unique_ptr<ScreensaverInstaller> MakeSessionSaverInstaller(SettingsStore& store,
                                                                const std::string& ownFolder);

}  // namespace tess
