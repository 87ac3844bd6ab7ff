// tessidle as a user meets it, on a private X server without XScreenSaver: a real built
// screensaver selected and switched on from the command line, started after a few seconds of
// idle, ended by a key, started again after the next idle period; and the bad cases: a second
// watcher, a deleted or foreign file, a saver that crashes, no session at all.
#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/idle/app/tessidle_fixture.h"
#include "tests/player/app/show_fixture.h"
#include "tests/support/program_run.h"

namespace tess::testing {
namespace {

class TessidleRun : public TessidleFixture {
  protected:
    // One-shot commands run with WAYLAND_DISPLAY set to an empty value.
    std::map<std::string, std::string> Variables() const {
        std::map<std::string, std::string> variables = SessionVariables();
        variables["WAYLAND_DISPLAY"] = "";
        return variables;
    }

    ProgramRun Idle(const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {kIdle};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunProgram(command, Variables());
    }

    // The watcher gets the session variables without the WAYLAND_DISPLAY entry that Variables
    // adds.
    pid_t StartWatch() {
        std::map<std::string, std::string> variables = Variables();
        variables.erase("WAYLAND_DISPLAY");
        return StartEnded({kIdle}, variables);
    }

    // A two-slide screensaver (FileType:0) built with the player, so it is a real, accepted saver.
    std::string MakeSaver() {
        ShowContent content;
        content.Slides = {{"a.png", PngBytes(Qt::red), "6"}, {"b.png", PngBytes(Qt::blue), "6"}};
        content.OptionLines = {"FileType:0"};
        const std::string path = scratch_.File("Show.scr");
        BuildShow(TESS_BIN_DIR "/tessplay", path, content);
        return path;
    }

    // Counts the trace lines of the event named by the first part that contain every part. The
    // first part is matched as text too.
    size_t Count(const std::vector<std::string>& parts) const {
        size_t count = 0;
        for (const std::string& line : env_.TraceLines(parts.front())) {
            bool all = true;
            for (const std::string& part : parts)
                all = all && line.find(part) != std::string::npos;
            count += all;
        }
        return count;
    }

    // Polls every 50 ms until the count is reached or the limit passes. The last check is
    // repeated, so a count reached right at the deadline still passes.
    bool WaitForCount(const std::vector<std::string>& parts, size_t count,
                      std::chrono::seconds limit) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (Count(parts) < count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(50ms);
        return Count(parts) >= count;
    }
};

TEST_F(TessidleRun, StartsTheSaverWhenIdleAKeyEndsItAndItStartsAgain) {
    const std::string saver = MakeSaver();
    ProgramRun selected = Idle({"--select", saver});
    ASSERT_EQ(selected.exitCode, 0) << selected.output;
    ProgramRun on = Idle({"--on"});
    ASSERT_EQ(on.exitCode, 0) << on.output;
    const std::string autostart = env_.Config() + "/autostart/tessidle.desktop";
    // Switching on writes an autostart entry whose Exec value starts with a quote followed by the
    // first character of the program's path.
    EXPECT_NE(ReadText(autostart).find("Exec=\"" + kIdle.substr(0, 1)), std::string::npos)
        << ReadText(autostart);

    StartWatch();
    // With TESSAVUE_IDLE_SECONDS at 2, the saver should start within a few seconds; 15 s leaves
    // room for a slow machine.
    ASSERT_TRUE(env_.WaitForTrace({"saver", "step=started", saver}, 15000ms))
        << ReadText(env_.Trace());
    ASSERT_TRUE(env_.WaitForTrace({"mode", "behaviour=screensaver"}, 10000ms))
        << ReadText(env_.Trace());
    ASSERT_TRUE(env_.WaitForTrace({"slide", "index=0"}, 10000ms)) << ReadText(env_.Trace());

    // A second watcher ends at once and says why.
    ProgramRun second = Idle({});
    // A second watcher exits with 0, and its output must give the reason.
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_NE(second.output.find("already watching"), std::string::npos) << second.output;
    ProgramRun status = Idle({"--status"});
    // The status output must show tessidle as on, ready, watching through X11, and running.
    EXPECT_NE(status.output.find("tessidle: on"), std::string::npos) << status.output;
    EXPECT_NE(status.output.find("(ready)"), std::string::npos) << status.output;
    EXPECT_NE(status.output.find("idle source: x11"), std::string::npos) << status.output;
    EXPECT_NE(status.output.find("watch: running, running"), std::string::npos) << status.output;

    ASSERT_TRUE(XDoTool(Display(), {"key", "a"}));
    ASSERT_TRUE(env_.WaitForTrace({"saver", "step=ended", "judged=normal"}, 10000ms))
        << ReadText(env_.Trace());
    // Not at once: only after a new idle period.
    EXPECT_EQ(Count({"saver", "step=started"}), 1u);
    // After the first saver ends, a second start needs a new idle period, so it is awaited rather
    // than expected at once.
    EXPECT_TRUE(WaitForCount({"saver", "step=started"}, 2, 15s)) << ReadText(env_.Trace());
    // The key goes to the saver once it shows its first slide.
    ASSERT_TRUE(WaitForCount({"slide", "index=0"}, 2, 10s)) << ReadText(env_.Trace());
    // The key is sent only after the second saver has shown its first slide, so the key reaches
    // it.
    ASSERT_TRUE(XDoTool(Display(), {"key", "a"}));
    ASSERT_TRUE(WaitForCount({"saver", "step=ended", "judged=normal"}, 2, 10s))
        << ReadText(env_.Trace());

    // Switched off, the next idle period starts nothing.
    ASSERT_EQ(Idle({"--off"}).exitCode, 0);
    // Switching off removes the autostart entry again.
    EXPECT_FALSE(std::filesystem::exists(autostart));
    ASSERT_TRUE(env_.WaitForTrace({"idle", "state=off"}, 10000ms)) << ReadText(env_.Trace());
    std::this_thread::sleep_for(3s);
    // The count stays at two, so no start followed the switch-off.
    EXPECT_EQ(Count({"saver", "step=started"}), 2u);
}

TEST_F(TessidleRun, ADeletedOrForeignFileIsNeverStarted) {
    const std::string saver = MakeSaver();
    ASSERT_EQ(Idle({"--select", saver}).exitCode, 0);
    ASSERT_EQ(Idle({"--on"}).exitCode, 0);

    const std::string foreign = scratch_.File("foreign.scr");
    { std::ofstream(foreign) << "#!/bin/sh\necho started >> " << scratch_.File("ran") << "\n"; }
    std::filesystem::permissions(foreign, std::filesystem::perms::owner_all);
    ProgramRun refused = Idle({"--select", foreign});
    // Selecting a file without the screensaver's payload fails and names the file as not one of
    // ours.
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.output.find("is not a Tessavue screensaver"), std::string::npos)
        << refused.output;

    // The selected file goes away (or is replaced by a foreign one) after it was selected.
    std::filesystem::remove(saver);
    StartWatch();
    // The watcher must report the missing saver with its reason, and the status output must repeat
    // that reason.
    ASSERT_TRUE(env_.WaitForTrace({"idle", "state=no-saver", "does not exist"}, 10000ms))
        << ReadText(env_.Trace());
    ProgramRun status = Idle({"--status"});
    EXPECT_NE(
        status.output.find("not started: the selected screensaver " + saver + " does not exist"),
        std::string::npos)
        << status.output;
    // The foreign script put at the selected path must not be started either, even after several
    // idle periods.
    std::filesystem::copy_file(foreign, saver);
    std::this_thread::sleep_for(4s);
    EXPECT_EQ(Count({"saver", "step=started"}), 0u) << ReadText(env_.Trace());
    EXPECT_FALSE(std::filesystem::exists(scratch_.File("ran")));
}

TEST_F(TessidleRun, ASaverThatCrashesAtStartIsNotStartedInALoop) {
    // Ours by its payload, but its program part crashes at once.
    const std::string saver = scratch_.File("Crash.scr");
    {
        // Builds a file that has a payload with just the options marker, so it is accepted as
        // ours. Its template part is a shell script that kills itself with SIGSEGV.
        PayloadWriter writer(saver);
        writer.WriteTemplateBytes("#!/bin/sh\nkill -SEGV $$\n");
        PayloadIndexLines index;
        index.OptionsBlock = std::string(kOptionsMarker) + "\r\n";
        writer.Finish(ComposeIndexText(index));
    }
    std::filesystem::permissions(saver, std::filesystem::perms::owner_all);
    ASSERT_EQ(Idle({"--select", saver}).exitCode, 0);
    ASSERT_EQ(Idle({"--on"}).exitCode, 0);
    StartWatch();
    // The crashed saver is judged failed, and the watcher then backs off.
    ASSERT_TRUE(env_.WaitForTrace({"saver", "step=ended", "judged=failed"}, 15000ms))
        << ReadText(env_.Trace());
    ASSERT_TRUE(env_.WaitForTrace({"idle", "state=backing-off"}, 5000ms));
    // Idle periods come and go; the back-off (a minute at first) holds.
    std::this_thread::sleep_for(6s);
    // Within six seconds several idle periods pass, but the saver is still started only once.
    EXPECT_EQ(Count({"saver", "step=started"}), 1u) << ReadText(env_.Trace());
    ProgramRun status = Idle({"--status"});
    EXPECT_NE(status.output.find("backing-off"), std::string::npos) << status.output;
}

TEST_F(TessidleRun, WhereXScreenSaverRunsItDoesNothingAndSaysSo) {
    const std::string saver = MakeSaver();
    ASSERT_EQ(Idle({"--select", saver}).exitCode, 0);
    ASSERT_EQ(Idle({"--on"}).exitCode, 0);
    // A program of this user whose command name is "xscreensaver".
    const std::string fake = scratch_.File("xscreensaver");
    // A copy of /bin/sleep under the name xscreensaver gives a process of this user with that
    // command name, kept alive for 60 seconds.
    std::filesystem::copy_file("/bin/sleep", fake);
    const pid_t daemon = Spawn({fake, "60"}, {});
    ASSERT_GT(daemon, 0);
    StartWatch();
    // Seeing that process, the watcher defers with its reason and starts no saver.
    EXPECT_TRUE(env_.WaitForTrace({"idle", "state=deferred", "XScreenSaver is running"}, 10000ms))
        << ReadText(env_.Trace());
    EXPECT_NE(Idle({"--status"}).output.find("xscreensaver: running"), std::string::npos);
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(Count({"saver", "step=started"}), 0u);
    ::kill(daemon, SIGKILL);
    WaitFor(daemon, 5000ms);
}

TEST_F(TessidleRun, WithoutAnySessionItSaysSoAndEnds) {
    std::map<std::string, std::string> variables = Variables();
    // With both DISPLAY and WAYLAND_DISPLAY empty there is no session to watch. tessidle must exit
    // with 1 and name the missing DISPLAY.
    variables["DISPLAY"] = "";
    variables["WAYLAND_DISPLAY"] = "";
    ProgramRun run = RunProgram({kIdle}, variables);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("cannot watch this session's idle time"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("DISPLAY is not set"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tess::testing
