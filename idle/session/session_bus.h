// The session bus as tessidle uses it: only when an address is known (without one libdbus
// would start a bus of its own that outlives us), and whether a name has an owner.
#pragma once

#include <QDBusConnection>
#include <QString>

namespace tess::idle {

bool SessionBusAddressKnown();
// The connected session bus, or a disconnected one when there is none.
QDBusConnection SessionBus();
bool NameHasOwner(const QDBusConnection& bus, const QString& name);

}  // namespace tess::idle
