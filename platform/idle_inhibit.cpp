/*
 * Keeps the screen from blanking while a slideshow plays. A one-second timer asks the playing
 * callback and takes or releases an inhibition as its answer changes. Take tries the freedesktop
 * ScreenSaver service on the session bus first and the X11 screen saver extension second, and
 * records in way_ which one holds. Release undoes whichever was taken, and the destructor calls it
 * too. While the X11 way holds, each tick also resets the X screen saver.
 */
#include "platform/idle_inhibit.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include "common/trace_log.h"

namespace tess {

namespace {

// This is the interval of the playing check, so up to a second can pass between the show starting
// and the inhibition being taken.
constexpr int kFollowMs = 1000;
// This bounds each blocking bus call, so a silent service holds the event loop for at most a
// second.
constexpr int kAnswerTimeoutMs = 1000;
const QString kService = "org.freedesktop.ScreenSaver";
const QString kPath = "/org/freedesktop/ScreenSaver";

// Without a known address libdbus would start a bus of its own, which outlives the show.
bool SessionBusKnown() {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    // The address "disabled:" turns the bus off. Without any address, the bus socket under
    // XDG_RUNTIME_DIR tells whether a session bus exists.
    if (!address.isEmpty())
        return address != "disabled:";
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + "/bus");
}

bool ServiceThere(QDBusConnection& bus) {
    // The reply's value() is false when the query fails, so a bus that cannot answer counts as
    // having no service.
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(kService).value();
}

Display* X11Display() {
    // This is null when there is no application or the platform is not X11, as under Wayland.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

}  // namespace

IdleInhibit::IdleInhibit(std::function<bool()> playing, QObject* parent)
    : QObject(parent), playing_(std::move(playing)) {
    connect(&timer_, &QTimer::timeout, this, &IdleInhibit::Follow);
    timer_.start(kFollowMs);
    // The first check runs at once instead of after the first interval.
    Follow();
}

IdleInhibit::~IdleInhibit() {
    Release();
}

void IdleInhibit::Follow() {
    bool playing = false;
    try {
        // An exception from the callback is traced and counts as not playing, so a held inhibition
        // is released.
        playing = playing_();
    } catch (...) {
        TraceCaughtError("IdleInhibit playing");
    }
    // Taking happens only from Off and releasing only from Bus or X11, so repeated ticks with the
    // same answer do not call the bus again.
    if (playing && way_ == Way::Off)
        Take();
    else if (!playing && way_ != Way::Off)
        Release();
    else if (way_ == Way::X11)
        KeepX11Awake();
}

void IdleInhibit::KeepX11Awake() {
    // A suspended screen saver still counts idle time, and idle watchers that read the
    // extension (tessidle among them) cannot see the suspension: input-like resets they see.
    if (Display* display = X11Display()) {
        XResetScreenSaver(display);
        XFlush(display);
    }
}

void IdleInhibit::Take() {
    if (SessionBusKnown()) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (ServiceThere(bus)) {
            QDBusMessage call =
                QDBusMessage::createMethodCall(kService, kPath, kService, "Inhibit");
            call << QGuiApplication::applicationName() << QString("Playing a slideshow");
            // The reply's first argument is the cookie UnInhibit needs. An error reply, or one
            // without arguments, falls through to the X11 way.
            QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerTimeoutMs);
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                cookie_ = reply.arguments().front().toUInt();
                way_ = Way::Bus;
                Trace(TraceEvent::Inhibit,
                      {{"step", "taken"}, {"way", "dbus"}, {"cookie", std::to_string(cookie_)}});
                return;
            }
        }
    }
    if (Display* display = X11Display()) {
        int event = 0, error = 0;
        if (XScreenSaverQueryExtension(display, &event, &error)) {
            // Suspension is requested only after the extension answers the query.
            XScreenSaverSuspend(display, True);
            way_ = Way::X11;
            KeepX11Awake();
            Trace(TraceEvent::Inhibit, {{"step", "taken"}, {"way", "x11"}});
            return;
        }
    }
    // Nothing to ask: the show plays on, and the trace says the screen may blank.
    Trace(TraceEvent::Inhibit, {{"step", "unavailable"}});
    // With neither way available, the timer stops, so Follow never retries and way_ stays Off.
    timer_.stop();
}

void IdleInhibit::Release() {
    if (way_ == Way::Bus) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "UnInhibit");
        call << cookie_;
        // The UnInhibit reply is not checked; way_ becomes Off either way.
        bus.call(call, QDBus::Block, kAnswerTimeoutMs);
    } else if (way_ == Way::X11) {
        if (Display* display = X11Display()) {
            XScreenSaverSuspend(display, False);
            XFlush(display);
        }
    }
    // The release is traced only when something was held, so a call from Off, such as from the
    // destructor, traces nothing.
    if (way_ != Way::Off)
        Trace(TraceEvent::Inhibit, {{"step", "released"}, {"cookie", std::to_string(cookie_)}});
    way_ = Way::Off;
}

}  // namespace tess
