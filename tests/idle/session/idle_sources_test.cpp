// The idle sources against real sessions: X11's extension on Xvfb with xdotool input, Mutter's
// monitor and GNOME's inhibitors as services of our own on a private bus, and tessidle's own
// org.freedesktop.ScreenSaver service.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusPendingCall>

#include <atomic>
#include <thread>

#include "idle/session/inhibit_service.h"
#include "idle/session/mutter_idle_source.h"
#include "idle/session/x11_idle_source.h"
#include "tests/support/fake_dbus_service.h"
#include "tests/support/session_bus.h"
#include "tests/support/x_session.h"

namespace tess::idle {
namespace {

using namespace tess::testing;

// The bus is set up before Qt first looks at the session bus.
PrivateSessionBus& Bus() {
    // A function-local static, built on first call and kept for the whole test program; App()
    // reads its address before making the Qt application.
    static PrivateSessionBus bus;
    return bus;
}

QCoreApplication& App() {
    // argc and argv are statics because QCoreApplication keeps using them for its whole life.
    static int argc = 1;
    static char name[] = "idle_sources_test";
    static char* argv[] = {name, nullptr};
    // The bus address is set before QCoreApplication exists, so Qt's session bus connection goes
    // to the private bus; the app is never deleted.
    static QCoreApplication* app = [] {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", Bus().Address().c_str(), 1);
        return new QCoreApplication(argc, argv);
    }();
    return *app;
}

// Polls until the source says `idle` (true) within `limit`.
bool WaitForIdle(IdleSource& source, bool idle, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // A do-while polls at least once, even with a zero limit; events are processed first so D-Bus
    // replies for the source get handled, and each miss waits 50 ms.
    do {
        QCoreApplication::processEvents();
        if (source.PollIdle() == idle)
            return true;
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

TEST(X11IdleSourceTest, IdleAfterTheTimeAndInputResetsIt) {
    XServer server;
    ASSERT_FALSE(server.Display().empty());
    ::setenv("DISPLAY", server.Display().c_str(), 1);
    std::string why;
    std::unique_ptr<IdleSource> source = OpenX11IdleSource(why);
    ASSERT_TRUE(source) << why;
    EXPECT_EQ(source->Name(), "x11");
    // Timeout in milliseconds: one second without input makes the source idle.
    source->SetTimeout(1000);
    ASSERT_TRUE(XDoTool(server.Display(), {"mousemove", "10", "10"}));
    // The mouse move just reset the server's idle time, so this poll is not idle.
    EXPECT_EQ(source->PollIdle(), false);
    EXPECT_TRUE(WaitForIdle(*source, true, 5000ms));
    // A key press resets it again; the second wait shows the timer runs anew.
    ASSERT_TRUE(XDoTool(server.Display(), {"key", "shift"}));
    EXPECT_EQ(source->PollIdle(), false);
    EXPECT_TRUE(WaitForIdle(*source, true, 5000ms));

    ::setenv("DISPLAY", ":9999", 1);
    // No server on that display: the opener fails and says why through `why`.
    EXPECT_FALSE(OpenX11IdleSource(why));
    EXPECT_NE(why.find("cannot be opened"), std::string::npos) << why;
    ::unsetenv("DISPLAY");
    // With DISPLAY unset the opener fails before trying any server.
    EXPECT_FALSE(OpenX11IdleSource(why));
    EXPECT_NE(why.find("DISPLAY is not set"), std::string::npos) << why;
}

TEST(MutterIdleSourceTest, ReadsTheMonitorsIdleTimeAndEndsWithIt) {
    // The Qt application, and with it the private bus, has to exist before any D-Bus use.
    App();
    ASSERT_FALSE(Bus().Address().empty());
    std::string why;
    // Nothing owns the monitor name yet, so opening fails and names the missing service.
    EXPECT_FALSE(OpenMutterIdleSource(why));
    EXPECT_NE(why.find("org.gnome.Mutter.IdleMonitor"), std::string::npos) << why;

    // Shared with the fake service's handler, which returns it as the idle time for each
    // GetIdletime call.
    std::atomic<qulonglong> idleMs{0};
    auto monitor = std::make_unique<FakeDBusService>(QString::fromStdString(Bus().Address()),
                                                     "org.gnome.Mutter.IdleMonitor");
    ASSERT_TRUE(monitor->Add("/org/gnome/Mutter/IdleMonitor/Core",
                             {{"GetIdletime", [&](const QDBusMessage&) {
                                   return QVariantList{QVariant::fromValue(idleMs.load())};
                               }}}));
    std::unique_ptr<IdleSource> source = OpenMutterIdleSource(why);
    ASSERT_TRUE(source) << why;
    // A 60000 ms limit: 0 is below it, 60000 reaches it and counts as idle, and 12 is below it
    // again.
    source->SetTimeout(60000);
    EXPECT_EQ(source->PollIdle(), false);
    idleMs = 60000;
    EXPECT_EQ(source->PollIdle(), true);
    idleMs = 12;
    EXPECT_EQ(source->PollIdle(), false);
    // Destroying the fake takes the service off the bus; the source then gives nullopt rather than
    // false.
    monitor.reset();
    EXPECT_EQ(source->PollIdle(), std::nullopt);
}

// A call from a connection of its own, answered while the main thread spins.
QDBusMessage CallAndWait(QDBusConnection& connection, const QDBusMessage& call) {
    // Async, with a 2000 ms timeout: the service answers on this thread's session connection, so
    // the thread has to keep processing events while it waits. A timeout also finishes the call
    // and ends the loop.
    QDBusPendingCall pending = connection.asyncCall(call, 2000);
    while (!pending.isFinished())
        QCoreApplication::processEvents();
    return pending.reply();
}

TEST(InhibitServiceTest, InhibitsEndByUnInhibitOrWhenTheCallerLeaves) {
    App();
    QDBusConnection bus = QDBusConnection::sessionBus();
    InhibitService service(bus);
    // The name is already owned by the first service, so the second Register fails.
    ASSERT_TRUE(service.Register());
    InhibitService second(bus);
    EXPECT_FALSE(second.Register());

    auto call = [](const QString& member) {
        return QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver",
                                              "/org/freedesktop/ScreenSaver",
                                              "org.freedesktop.ScreenSaver", member);
    };
    // Separate named connections give each caller its own bus identity, and UnInhibit is checked
    // against that identity.
    QDBusConnection player =
        QDBusConnection::connectToBus(QString::fromStdString(Bus().Address()), "player");
    QDBusConnection other =
        QDBusConnection::connectToBus(QString::fromStdString(Bus().Address()), "other");
    QDBusMessage inhibit = call("Inhibit") << QString("tessplay") << QString("Playing");
    QDBusMessage reply = CallAndWait(player, inhibit);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // The cookie is the first reply argument and names this inhibit in UnInhibit.
    const uint cookie = reply.arguments().front().toUInt();
    EXPECT_TRUE(service.HasInhibitors());

    // Nobody else can end it; its holder can.
    CallAndWait(other, call("UnInhibit") << cookie);
    EXPECT_TRUE(service.HasInhibitors());
    CallAndWait(player, call("UnInhibit") << cookie);
    EXPECT_FALSE(service.HasInhibitors());

    // A holder that leaves the bus without letting go (its connection closes with its last
    // reference).
    {
        // The connection's only handle is this local, so leaving the block drops it before
        // disconnectFromBus closes it.
        QDBusConnection leaving =
            QDBusConnection::connectToBus(QString::fromStdString(Bus().Address()), "leaving");
        CallAndWait(leaving, inhibit);
        EXPECT_TRUE(service.HasInhibitors());
    }
    QDBusConnection::disconnectFromBus("leaving");
    // The removal comes asynchronously, so events are processed for up to 5 s until the inhibit is
    // gone.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (service.HasInhibitors() && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents();
    EXPECT_FALSE(service.HasInhibitors());
    // Closes the "other" connection, which was opened by name and so is kept by Qt until it is
    // disconnected.
    QDBusConnection::disconnectFromBus("other");
}

}  // namespace
}  // namespace tess::idle
