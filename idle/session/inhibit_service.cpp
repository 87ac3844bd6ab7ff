/*
 * Serves the ScreenSaver Inhibit and UnInhibit calls on the session bus. Each inhibit is stored
 * under a new cookie together with the caller's bus name. When a caller's name leaves the bus, all
 * of its inhibits are dropped, so a program that exits without releasing cannot keep the session
 * awake.
 */
#include "idle/session/inhibit_service.h"

#include <QDBusConnectionInterface>

#include "common/trace_log.h"

namespace tess::idle {

namespace {

const QString kService = "org.freedesktop.ScreenSaver";

}  // namespace

InhibitService::InhibitService(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {
    watcher_.setConnection(bus_);
    // Only unregistration matters here: a caller's name leaving the bus.
    watcher_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this,
            &InhibitService::CallerLeft);
}

bool InhibitService::Register() {
    if (!bus_.isConnected())
        return false;
    // Both paths are in use: /ScreenSaver by older callers (Qt, Chromium), the long one by the
    // rest.
    const auto options = QDBusConnection::ExportScriptableSlots;
    // ExportScriptableSlots exposes only slots marked Q_SCRIPTABLE.
    if (!bus_.registerObject("/org/freedesktop/ScreenSaver", this, options) ||
        !bus_.registerObject("/ScreenSaver", this, options))
        return false;
    auto reply =
        bus_.interface()->registerService(kService, QDBusConnectionInterface::DontQueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        // On failure the objects are unexported too, so nothing is left half registered.
        bus_.unregisterObject("/org/freedesktop/ScreenSaver");
        bus_.unregisterObject("/ScreenSaver");
        return false;
    }
    return true;
}

uint InhibitService::Inhibit(const QString& application, const QString& reason) {
    // A direct C++ call has no caller name. Its inhibit is never dropped by CallerLeft and can be
    // released only by another direct call.
    const QString caller = calledFromDBus() ? message().service() : QString();
    const uint cookie = nextCookie_++;
    inhibits_.insert(cookie, {caller, application});
    // The same name is added once for each inhibit it takes; CallerLeft drops all of its inhibits
    // at once.
    if (!caller.isEmpty())
        watcher_.addWatchedService(caller);
    Trace(TraceEvent::Inhibit, {{"step", "taken"},
                                {"cookie", std::to_string(cookie)},
                                {"application", application.toStdString()},
                                {"reason", reason.toStdString()}});
    return cookie;
}

void InhibitService::UnInhibit(uint cookie) {
    const QString caller = calledFromDBus() ? message().service() : QString();
    auto found = inhibits_.find(cookie);
    // Only its holder may end an inhibit.
    if (found == inhibits_.end() || found->caller != caller)
        return;
    inhibits_.erase(found);
    Trace(TraceEvent::Inhibit, {{"step", "released"}, {"cookie", std::to_string(cookie)}});
}

void InhibitService::CallerLeft(const QString& name) {
    for (auto it = inhibits_.begin(); it != inhibits_.end();) {
        if (it->caller == name) {
            Trace(TraceEvent::Inhibit, {{"step", "dropped"}, {"cookie", std::to_string(it.key())}});
            // erase returns the next entry, so the loop goes on without skipping any.
            it = inhibits_.erase(it);
        } else {
            ++it;
        }
    }
    watcher_.removeWatchedService(name);
}

}  // namespace tess::idle
