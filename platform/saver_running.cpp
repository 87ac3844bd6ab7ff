/*
 * Asks whether a screen saver is active: first the xscreensaver-command program, and without an
 * answer from it, GetActive on the session bus. Each question waits at most one second, and no
 * answer at all counts as not running.
 */
#include "platform/saver_running.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/xscreensaver_status.h"

namespace tess {

namespace {

constexpr int kAnswerTimeoutMs = 1000;

// answered becomes true only when the program exited normally with code 0; a missing, hung or
// failing program lets the caller try the bus.
bool AskXScreenSaver(bool& answered) {
    const QString command = QStandardPaths::findExecutable("xscreensaver-command");
    if (command.isEmpty())
        return false;
    QProcess process;
    process.start(command, {"-time"});
    // A program that overruns the timeout is killed and waited for once more, so it does not
    // linger.
    if (!process.waitForFinished(kAnswerTimeoutMs)) {
        process.kill();
        process.waitForFinished(kAnswerTimeoutMs);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    answered = true;
    return XScreenSaverReportsActive(process.readAllStandardOutput().toStdString());
}

// Whether a session bus is there to ask. Without an address libdbus would try to start a bus
// of its own for the display, which outlives this process.
bool SessionBusAvailable() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + "/bus");
}

bool AskFreedesktopService() {
    if (!SessionBusAvailable())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver",
                                                       "/org/freedesktop/ScreenSaver",
                                                       "org.freedesktop.ScreenSaver", "GetActive");
    QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerTimeoutMs);
    // An error reply, a timeout or a reply without arguments all count as inactive.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return reply.arguments().front().toBool();
}

}  // namespace

bool IsSaverRunning() {
    bool answered = false;
    bool active = AskXScreenSaver(answered);
    // An answer from XScreenSaver is final, even when it says inactive.
    if (answered)
        return active;
    return AskFreedesktopService();
}

}  // namespace tess
