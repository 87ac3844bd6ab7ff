/*
 * Reads GNOME's idle time by calling the Mutter idle monitor over the session bus on every poll
 * and comparing it with the timeout the caller set. The open function checks that the bus is
 * connected and that the monitor's name has an owner before it makes a source. The source keeps
 * its own copy of the connection.
 */
#include "idle/session/mutter_idle_source.h"

#include <QDBusMessage>

#include "idle/session/session_bus.h"

namespace tess::idle {

namespace {

const QString kService = "org.gnome.Mutter.IdleMonitor";
const QString kPath = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr int kAnswerTimeoutMs = 2000;

class MutterIdleSource : public IdleSource {
  public:
    explicit MutterIdleSource(QDBusConnection bus) : bus_(bus) {}

    std::string_view Name() const override { return "mutter"; }
    void SetTimeout(long long milliseconds) override { timeout_ = milliseconds; }

    std::optional<bool> PollIdle() override {
        if (!bus_.isConnected())
            return std::nullopt;
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kService, "GetIdletime");
        // This blocks for at most two seconds, so a stalled monitor delays the poll but does not
        // hang it.
        QDBusMessage reply = bus_.call(call, QDBus::Block, kAnswerTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            // The monitor went away with the session; a slow answer is not idle.
            return NameHasOwner(bus_, kService) ? std::optional<bool>(false) : std::nullopt;
        }
        // GetIdletime's milliseconds are compared inclusively: with the default 600000, an idle
        // time of exactly 600000 already counts as idle.
        return static_cast<long long>(reply.arguments().front().toULongLong()) >= timeout_;
    }

  private:
    QDBusConnection bus_;
    long long timeout_ = 600000;
};

}  // namespace

std::unique_ptr<IdleSource> OpenMutterIdleSource(std::string& why) {
    QDBusConnection bus = SessionBus();
    if (!bus.isConnected()) {
        why = "no session bus";
        return nullptr;
    }
    if (!NameHasOwner(bus, kService)) {
        why = "nobody on the session bus offers " + kService.toStdString();
        return nullptr;
    }
    return std::make_unique<MutterIdleSource>(bus);
}

}  // namespace tess::idle
