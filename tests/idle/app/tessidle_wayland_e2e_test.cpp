// tessidle in a Wayland session (a headless Sway, which speaks org_kde_kwin_idle): the selected
// screensaver starts as a native Wayland window after the idle time and ends on input.
#include <signal.h>

#include <gtest/gtest.h>

#include "tests/player/app/show_fixture.h"
#include "tests/support/program_run.h"
#include "tests/support/sway_session.h"

namespace tess::testing {
namespace {

const std::string kIdle = TESS_BIN_DIR "/tessidle";

TEST(TessidleWaylandRun, TheSaverStartsOnSwayAndEndsOnInput) {
    SwaySession sway;
    if (!sway.Problem().empty())
        GTEST_SKIP() << sway.Problem();
    Scratch scratch;
    PlayerEnvironment env{scratch.Path()};
    std::map<std::string, std::string> variables = env.Variables("");
    variables.erase("DISPLAY");
    variables["QT_QPA_PLATFORM"] = "wayland";
    // An absolute socket path: our runtime folder stays our own.
    variables["WAYLAND_DISPLAY"] = sway.Runtime() + "/" + sway.Socket();
    variables["TESSAVUE_IDLE_SECONDS"] = "2";
    variables["HOME"] = scratch.Path();

    ShowContent content;
    content.Slides = {{"a.png", PngBytes(Qt::red), "6"}};
    content.OptionLines = {"FileType:0"};
    const std::string saver = scratch.File("Show.scr");
    BuildShow(TESS_BIN_DIR "/tessplay", saver, content);
    ASSERT_EQ(RunProgram({kIdle, "--select", saver}, variables).exitCode, 0);
    ASSERT_EQ(RunProgram({kIdle, "--on"}, variables).exitCode, 0);

    // Without DISPLAY: the variable left out entirely.
    std::map<std::string, std::string> spawnVariables = variables;
    spawnVariables["DISPLAY"] = "";
    pid_t idle = Spawn({kIdle}, spawnVariables);
    ASSERT_TRUE(env.WaitForTrace({"idle", "source=org_kde_kwin_idle"})) << ReadText(env.Trace());
    ASSERT_TRUE(env.WaitForTrace({"saver", "step=started"}, 10000ms)) << ReadText(env.Trace());
    ASSERT_TRUE(env.WaitForTrace({"slide", "index=0"}, 15000ms)) << ReadText(env.Trace());

    // A key from a virtual keyboard (the headless seat has no devices of its own) goes to the
    // focused window: the player's. On a busy machine the compositor may give the window the
    // focus only after the first key, so the key is typed again a few times.
    bool ended = false;
    for (int attempt = 0; attempt < 4 && !ended; ++attempt) {
        ProgramRun typed = RunProgram({"wtype", "a"}, variables);
        ASSERT_EQ(typed.exitCode, 0) << typed.output;
        ended = env.WaitForTrace({"saver", "step=ended", "judged=normal"}, 4000ms).has_value();
    }
    EXPECT_TRUE(ended) << ReadText(env.Trace());
    ::kill(idle, SIGTERM);
    EXPECT_EQ(WaitFor(idle, 10000ms), 0);
}

}  // namespace
}  // namespace tess::testing
