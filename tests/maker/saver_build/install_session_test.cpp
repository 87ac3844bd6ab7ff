/*
 * Tests for SessionSaverInstaller, which either passes a saver to the XScreenSaver installer or
 * selects it for tessidle itself and starts tessidle. The Session fixture wires several pieces
 * together: a RecordingInstaller that logs into a shared vector, an in-memory settings store and
 * an autostart path inside a scratch folder. It also supplies a fixed answer to whether
 * XScreenSaver is running and a starter that logs "start <program>" into the same vector. Each
 * test then checks three things: the recorded calls, the idle settings read back from the store
 * and whether the autostart entry exists.
 */
#include "maker/saver_build/install_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/atomic_file.h"
#include "idle/idle_settings.h"
#include "tests/support/scratch_folder.h"

namespace tess {
namespace {

// Stands for XScreenSaverInstaller: records what it was asked.
class RecordingInstaller : public ScreensaverInstaller {
  public:
    // calls_ is held by reference, so the vector must outlive the installer; in these tests the
    // Session owns both.
    explicit RecordingInstaller(std::vector<std::string>& calls) : calls_(calls) {}
    InstallResult Install(const std::string& saverPath) override {
        calls_.push_back("install " + saverPath);
        // Always succeeds with an empty problem, so the tests can see the session installer pass
        // that result through unchanged.
        return {true, ""};
    }
    void OpenSettings() override { calls_.push_back("settings"); }

  private:
    std::vector<std::string>& calls_;
};

struct Session {
    ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    std::vector<std::string> calls;
    // Declared after scratch on purpose: members initialise in declaration order, and this path is
    // built from the scratch folder.
    std::string autostart = scratch / "config/autostart/tessidle.desktop";

    // The starter captures this, so the returned installer must not outlive its Session; the
    // running flag is captured by value and never changes.
    SessionSaverInstaller Installer(bool xscreensaverRuns, std::string idleProgram) {
        return SessionSaverInstaller(
            std::make_unique<RecordingInstaller>(calls),
            IdleRegistration{*store, std::move(idleProgram), autostart},
            [xscreensaverRuns] { return xscreensaverRuns; },
            [this](const std::string& program) { calls.push_back("start " + program); });
    }
};

TEST(SessionSaverInstallerTest, XScreenSaverInChargeKeepsItsInstall) {
    Session session;
    SessionSaverInstaller installer = session.Installer(true, "/usr/bin/tessidle");
    EXPECT_TRUE(installer.Install("/home/ann/Show.scr").installed);
    installer.OpenSettings();
    EXPECT_EQ(session.calls, (std::vector<std::string>{"install /home/ann/Show.scr", "settings"}));
    EXPECT_FALSE(std::filesystem::exists(session.autostart));
    // The XScreenSaver branch leaves both the store and the autostart folder untouched.
    EXPECT_EQ(idle::ReadIdleSettings(*session.store).Saver, "");
}

TEST(SessionSaverInstallerTest, ElseTessidleSelectsTheFileSwitchesOnAndStarts) {
    Session session;
    // Seeds an earlier choice that includes 4 minutes, so the test can tell which fields Install
    // rewrites and which it keeps.
    idle::WriteIdleSettings(*session.store, {"/old.scr", 4, false});
    SessionSaverInstaller installer = session.Installer(false, "/opt/tess/tessidle");
    InstallResult result = installer.Install("/home/ann/Show.scr");
    ASSERT_TRUE(result.installed) << result.problem;
    installer.OpenSettings();

    idle::IdleSettings settings = idle::ReadIdleSettings(*session.store);
    EXPECT_EQ(settings.Saver, "/home/ann/Show.scr");
    EXPECT_TRUE(settings.Enabled);
    EXPECT_EQ(settings.Minutes, 4);  // the user's choice stays
    std::string entry;
    ASSERT_EQ(ReadWholeFile(session.autostart, entry), FileReadResult::Read);
    EXPECT_NE(entry.find("Exec=\"/opt/tess/tessidle\"\n"), std::string::npos) << entry;
    // The recording installer is never asked to install or open settings in this branch; the only
    // call is the start of tessidle.
    EXPECT_EQ(session.calls, (std::vector<std::string>{"start /opt/tess/tessidle"}));
}

TEST(SessionSaverInstallerTest, WithoutTessidleNothingIsWrittenAndTheProblemSaysWhy) {
    Session session;
    // An empty idle program path is how the fixture says tessidle was not found.
    SessionSaverInstaller installer = session.Installer(false, "");
    InstallResult result = installer.Install("/home/ann/Show.scr");
    EXPECT_FALSE(result.installed);
    EXPECT_EQ(result.problem, kNoIdleProgram);
    EXPECT_FALSE(std::filesystem::exists(session.autostart));
    EXPECT_FALSE(idle::ReadIdleSettings(*session.store).Enabled);
    // The refusal comes before any write or start, so no file, setting or call is left behind.
    EXPECT_TRUE(session.calls.empty());
}

TEST(SessionSaverInstallerTest, TessidleIsFoundBesideTheProgramFirst) {
    ScratchFolder scratch;
    const std::string beside = scratch / "tessidle";
    { std::ofstream(beside) << "#!/bin/sh\n"; }
    // owner_all makes the script executable for its owner; FindIdleProgram is given this folder
    // and should return the file in it.
    std::filesystem::permissions(beside, std::filesystem::perms::owner_all);
    EXPECT_EQ(FindIdleProgram(scratch.Path()), beside);
}

}  // namespace
}  // namespace tess
