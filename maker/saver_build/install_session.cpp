/*
 * Installs a built screensaver the way the current session needs. Install asks the injected check
 * whether XScreenSaver is in charge: if so it hands the path to the wrapped XScreenSaver
 * installer, otherwise it writes tessidle's autostart entry and settings and starts tessidle. The
 * flag that Install sets is what later decides whether OpenSettings does anything, so Install must
 * run first. MakeSessionSaverInstaller wires up the real pieces: the user's XScreenSaver places,
 * tessidle located by FindIdleProgram, and XScreenSaverInCharge as the check.
 */
#include "maker/saver_build/install_session.h"

#include <unistd.h>

#include <cstdlib>

#include "idle/autostart_entry.h"
#include "idle/idle_settings.h"
#include "idle/process_scan.h"

namespace tess {

SessionSaverInstaller::SessionSaverInstaller(std::unique_ptr<ScreensaverInstaller> xscreensaver,
                                             IdleRegistration idle, Check xscreensaverInCharge,
                                             ProgramStarter startProgram)
    : xscreensaver_(std::move(xscreensaver)),
      idle_(std::move(idle)),
      xscreensaverInCharge_(std::move(xscreensaverInCharge)),
      startProgram_(std::move(startProgram)) {}

InstallResult SessionSaverInstaller::Install(const std::string& saverPath) {
    // The flag is reset first, so a failed install or a tessidle install that follows an earlier
    // XScreenSaver one leaves OpenSettings doing nothing.
    installedInXScreenSaver_ = false;
    if (xscreensaverInCharge_()) {
        InstallResult result = xscreensaver_->Install(saverPath);
        installedInXScreenSaver_ = result.installed;
        return result;
    }
    if (idle_.idleProgram.empty())
        return {false, std::string(kNoIdleProgram)};
    idle::IdleSettings settings = idle::ReadIdleSettings(idle_.store);
    settings.Saver = saverPath;
    settings.Enabled = true;
    // The autostart entry is written before the settings, so if it fails the stored settings stay
    // as they were and tessidle is not started.
    if (!idle::WriteAutostart(idle_.autostartPath, idle_.idleProgram))
        return {false, std::string(kIdleAutostartFailed) + " (" + idle_.autostartPath + ")."};
    idle::WriteIdleSettings(idle_.store, settings);
    // A tessidle that already runs takes the new settings; a second one ends at once.
    startProgram_(idle_.idleProgram);
    return {true, ""};
}

void SessionSaverInstaller::OpenSettings() {
    if (installedInXScreenSaver_)
        xscreensaver_->OpenSettings();
}

bool XScreenSaverInCharge() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return display && *display && !(wayland && *wayland) && idle::UserProgramRuns("xscreensaver");
}

std::optional<std::string> FindIdleProgram(const std::string& ownFolder) {
    const std::string beside = ownFolder + "/tessidle";
    // An empty folder skips the local check, so the relative "/tessidle" is never tried and the
    // search goes straight to PATH.
    if (!ownFolder.empty() && ::access(beside.c_str(), X_OK) == 0)
        return beside;
    return FindProgramInPath("tessidle");
}

std::unique_ptr<ScreensaverInstaller> MakeSessionSaverInstaller(SettingsStore& store,
                                                                const std::string& ownFolder) {
    return std::make_unique<SessionSaverInstaller>(
        std::make_unique<XScreenSaverInstaller>(DefaultXScreenSaverPlaces()),
        IdleRegistration{store, FindIdleProgram(ownFolder).value_or(""), idle::AutostartPath()},
        XScreenSaverInCharge);
}

}  // namespace tess
