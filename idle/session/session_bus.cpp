/*
 * Decides whether a session bus may be used and asks the bus whether a name has an owner.
 * SessionBus checks SessionBusAddressKnown before Qt is ever asked to connect.
 */
#include "idle/session/session_bus.h"

#include <QDBusConnectionInterface>
#include <QFileInfo>

namespace tess::idle {

bool SessionBusAddressKnown() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS") != "disabled:";
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + "/bus");
}

QDBusConnection SessionBus() {
    if (!SessionBusAddressKnown())
        return QDBusConnection(QString());
    return QDBusConnection::sessionBus();
}

bool NameHasOwner(const QDBusConnection& bus, const QString& name) {
    if (!bus.isConnected() || !bus.interface())
        return false;
    // This blocks on the bus daemon's answer; an error reply reads as false.
    return bus.interface()->isServiceRegistered(name).value();
}

}  // namespace tess::idle
