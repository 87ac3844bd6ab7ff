// The slideshow's idle inhibit as the desktop sees it: Inhibit and UnInhibit at a screen saver
// service of the test's own on a private bus, else the X11 idle time kept from growing.
#include "platform/idle_inhibit.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <atomic>
#include <mutex>
#include <thread>

#include "idle/session/x11_idle_source.h"
#include "tests/support/fake_dbus_service.h"
#include "tests/support/session_bus.h"
#include "tests/support/x_session.h"

namespace tess {
namespace {

using namespace tess::testing;

// One X server and one private bus for the whole test program, created on first use by TheSession
// and kept until exit.
struct Session {
    XServer server;
    PrivateSessionBus bus;
};

Session& TheSession() {
    static Session session;
    return session;
}

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "idle_inhibit_test";
    static char* argv[] = {name, nullptr};
    // The environment is set before QGuiApplication exists, so Qt uses xcb on the test's X server
    // and D-Bus goes to the private bus; the application is made once and never deleted.
    static QGuiApplication* app = [] {
        ::setenv("DISPLAY", TheSession().server.Display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", TheSession().bus.Address().c_str(), 1);
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

// Waits by processing Qt events every 10 ms, so the inhibit's event-driven work and D-Bus replies
// can run meanwhile.
void SpinFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(10ms);
    }
}

TEST(IdleInhibitTest, HeldAtTheScreenSaverServiceWhilePlaying) {
    App();
    std::mutex lock;
    std::vector<std::string> calls;
    FakeDBusService service(QString::fromStdString(TheSession().bus.Address()),
                            "org.freedesktop.ScreenSaver");
    // The handlers append under the lock and seen copies under it, so the list is never read while
    // being written.
    ASSERT_TRUE(service.Add(
        "/org/freedesktop/ScreenSaver",
        {{"Inhibit",
          [&](const QDBusMessage& call) {
              std::lock_guard guard(lock);
              calls.push_back("Inhibit " + call.arguments().value(1).toString().toStdString());
              // The cookie 42 must come back in UnInhibit, showing the inhibit hands back what
              // Inhibit returned.
              return QVariantList{QVariant::fromValue(uint(42))};
          }},
         {"UnInhibit", [&](const QDBusMessage& call) {
              std::lock_guard guard(lock);
              calls.push_back("UnInhibit " + std::to_string(call.arguments().value(0).toUInt()));
              return QVariantList{};
          }}}));
    auto seen = [&] {
        std::lock_guard guard(lock);
        return calls;
    };

    std::atomic<bool> playing{true};
    {
        // Construction while playing inhibits at once: Held is true and the call is seen before
        // any event processing.
        IdleInhibit inhibit([&] { return playing.load(); }, nullptr);
        EXPECT_TRUE(inhibit.Held());
        EXPECT_EQ(seen(), (std::vector<std::string>{"Inhibit Playing a slideshow"}));
        // Within 1.5 s of pausing, the inhibit is released with the cookie, and playing again
        // takes it anew.
        playing = false;  // paused
        SpinFor(1500ms);
        EXPECT_FALSE(inhibit.Held());
        EXPECT_EQ(seen().size(), 2u);
        EXPECT_EQ(seen().back(), "UnInhibit 42");
        playing = true;  // playing again, then the show ends
        SpinFor(1500ms);
        EXPECT_TRUE(inhibit.Held());
    }
    // Leaving the scope while playing released the second inhibit as well.
    EXPECT_EQ(seen(), (std::vector<std::string>{"Inhibit Playing a slideshow", "UnInhibit 42",
                                                "Inhibit Playing a slideshow", "UnInhibit 42"}));
}

TEST(IdleInhibitTest, WithoutABusTheX11IdleTimeStaysLowWhilePlaying) {
    App();
    // Saved so it can be set back at the end; "disabled:" leaves the inhibit no session bus to
    // reach.
    const std::string address = TheSession().bus.Address();
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    std::string why;
    std::unique_ptr<idle::IdleSource> source = idle::OpenX11IdleSource(why);
    ASSERT_TRUE(source) << why;
    // With a timeout of 1500, six polls spread over three seconds must all see no idle while the
    // inhibit is held.
    source->SetTimeout(1500);
    {
        IdleInhibit inhibit([] { return true; }, nullptr);
        EXPECT_TRUE(inhibit.Held());
        for (int i = 0; i < 6; ++i) {
            SpinFor(500ms);
            EXPECT_EQ(source->PollIdle(), false) << i;
        }
    }
    // Two seconds without the inhibit are enough for the source to report idle.
    SpinFor(2000ms);
    EXPECT_EQ(source->PollIdle(), true);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

}  // namespace
}  // namespace tess
