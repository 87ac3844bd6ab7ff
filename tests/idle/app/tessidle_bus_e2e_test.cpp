// tessidle with a session bus: in a GNOME-like session (Mutter's idle monitor and the session
// manager's inhibitors as services of the test's own), and as the org.freedesktop.ScreenSaver
// service that a playing slideshow inhibits.
#include <signal.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <thread>

#include "tests/idle/app/tessidle_fixture.h"
#include "tests/player/app/show_fixture.h"
#include "tests/support/fake_dbus_service.h"
#include "tests/support/program_run.h"
#include "tests/support/session_bus.h"

namespace tess::testing {
namespace {

// Creates one Qt application for the whole process on first use. argc and argv are static because
// Qt keeps referring to them for the application's lifetime.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "tessidle_bus_e2e_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

class TessidleBusRun : public TessidleFixture {
  protected:
    void SetUp() override {
        TessidleFixture::SetUp();
        // The Qt application must exist before a test creates its fake D-Bus services.
        App();
        // An empty address means the private bus did not start, so nothing after this could run.
        ASSERT_FALSE(bus_.Address().empty());
    }

    std::map<std::string, std::string> Variables() const {
        std::map<std::string, std::string> variables = SessionVariables();
        // Points tessidle and every show it starts at the private bus, not the user's own.
        variables["DBUS_SESSION_BUS_ADDRESS"] = bus_.Address();
        return variables;
    }

    void SelectSaver() {
        ShowContent content;
        content.Slides = {{"a.png", PngBytes(Qt::red), "6"}};
        content.OptionLines = {"FileType:0"};
        saver_ = scratch_.File("Show.scr");
        // Builds a one-slide screensaver with FileType:0. It is then selected and switched on
        // through tessidle's own commands, and each command must exit with 0.
        BuildShow(TESS_BIN_DIR "/tessplay", saver_, content);
        ASSERT_EQ(RunProgram({kIdle, "--select", saver_}, Variables()).exitCode, 0);
        ASSERT_EQ(RunProgram({kIdle, "--on"}, Variables()).exitCode, 0);
    }

    pid_t Start(const std::vector<std::string>& command) {
        return StartEnded(command, Variables());
    }

    // Counts the trace lines of the given event that contain the part anywhere.
    size_t Count(const std::string& event, const std::string& part) const {
        size_t count = 0;
        for (const std::string& line : env_.TraceLines(event))
            count += line.find(part) != std::string::npos;
        return count;
    }

    PrivateSessionBus bus_;
    std::string saver_;
};

TEST_F(TessidleBusRun, GnomeIdleMonitorAndSessionInhibitors) {
    // Atomics because the values are shared between the test body and the fake services' handlers.
    std::atomic<qulonglong> idleMs{0};
    std::atomic<bool> inhibited{true};
    const QString address = QString::fromStdString(bus_.Address());
    FakeDBusService mutter(address, "org.gnome.Mutter.IdleMonitor");
    ASSERT_TRUE(mutter.Add("/org/gnome/Mutter/IdleMonitor/Core",
                           {{"GetIdletime", [&](const QDBusMessage&) {
                                 return QVariantList{QVariant::fromValue(idleMs.load())};
                             }}}));
    FakeDBusService session(address, "org.gnome.SessionManager");
    ASSERT_TRUE(session.Add("/org/gnome/SessionManager",
                            {{"IsInhibited", [&](const QDBusMessage& call) {
                                  // Only the idle flag (8) is asked.
                                  bool idleFlag = call.arguments().value(0).toUInt() == 8;
                                  // Answers true only while the test holds the inhibit and the
                                  // call asks about the idle flag.
                                  return QVariantList{idleFlag && inhibited.load()};
                              }}}));
    SelectSaver();
    Start({kIdle});
    // With both fake services on the bus, the watcher must report Mutter as its idle source and
    // the session manager as its inhibitor source.
    ASSERT_TRUE(env_.WaitForTrace({"idle", "source=mutter", "inhibitors=gnome-session"}))
        << ReadText(env_.Trace());
    // 60000 ms is far past the two-second idle time, yet the active inhibitor must hold the
    // watcher in the inhibited state. No saver may start in the following three seconds.
    idleMs = 60000;
    ASSERT_TRUE(env_.WaitForTrace({"idle", "state=inhibited"})) << ReadText(env_.Trace());
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(Count("saver", "step=started"), 0u);

    // The inhibitor lets go: the idle time counts from then on.
    inhibited = false;
    ASSERT_TRUE(env_.WaitForTrace({"saver", "step=started", saver_}, 10000ms))
        << ReadText(env_.Trace());
    ASSERT_TRUE(env_.WaitForTrace({"slide", "index=0"}, 10000ms));
    // The idle time goes back to zero along with the key, as real input would make it.
    idleMs = 0;
    ASSERT_TRUE(XDoTool(Display(), {"key", "a"}));
    // A key ends the saver, and tessidle must judge it a normal end.
    EXPECT_TRUE(env_.WaitForTrace({"saver", "step=ended", "judged=normal"}, 10000ms))
        << ReadText(env_.Trace());
}

TEST_F(TessidleBusRun, APlayingSlideshowKeepsTheSaverAway) {
    SelectSaver();
    Start({kIdle});
    // Without fake services the idle time comes from X11, and tessidle serves the inhibit
    // interface itself.
    ASSERT_TRUE(env_.WaitForTrace({"idle", "source=x11", "inhibitors=served"}))
        << ReadText(env_.Trace());
    ShowContent content;
    content.Slides = {{"a.png", PngBytes(Qt::green), "6"}, {"b.png", PngBytes(Qt::blue), "6"}};
    // FileType:2 builds a slideshow rather than a screensaver, which the trace reports as its
    // behaviour.
    content.OptionLines = {"FileType:2"};
    const std::string slideshow = scratch_.File("Slides.exe");
    BuildShow(TESS_BIN_DIR "/tessplay", slideshow, content);
    // Started through Start, so the show is also ended when the test ends.
    const pid_t show = Start({slideshow});
    ASSERT_TRUE(env_.WaitForTrace({"mode", "behaviour=slideshow"}, 10000ms))
        << ReadText(env_.Trace());
    // The show's own line and tessidle's line for the same inhibit.
    ASSERT_TRUE(env_.WaitForTrace({"inhibit", "step=taken", "way=dbus"}, 10000ms))
        << ReadText(env_.Trace());
    ASSERT_TRUE(env_.WaitForTrace({"inhibit", "step=taken", "reason=\"Playing a slideshow\""}));
    ASSERT_TRUE(env_.WaitForTrace({"idle", "state=inhibited"}, 10000ms)) << ReadText(env_.Trace());
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(Count("saver", "step=started"), 0u) << ReadText(env_.Trace());

    ASSERT_TRUE(XDoTool(Display(), {"key", "Escape"}));
    EXPECT_EQ(WaitFor(show, 10000ms), 0);
    // Either a released or a dropped inhibit is accepted as the end of the show's hold.
    EXPECT_TRUE(env_.WaitForTrace({"inhibit", "step=released"}, 5000ms) ||
                env_.WaitForTrace({"inhibit", "step=dropped"}, 5000ms))
        << ReadText(env_.Trace());
    // With the inhibit gone, the next idle period must start the selected saver.
    EXPECT_TRUE(env_.WaitForTrace({"saver", "step=started", saver_}, 10000ms))
        << ReadText(env_.Trace());
}

}  // namespace
}  // namespace tess::testing
