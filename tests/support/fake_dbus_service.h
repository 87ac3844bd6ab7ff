// D-Bus services of the test's own making (the desktop's idle monitor, session manager,
// screen saver) on a private bus. Each answers on a thread of its own, so that code under test
// may call it with blocking calls from the main thread.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>

namespace tess::testing {

class FakeDBusObject : public QDBusVirtualObject {
  public:
    // A method's answer from its call (empty list: a reply without arguments).
    using Method = std::function<QVariantList(const QDBusMessage&)>;

    explicit FakeDBusObject(std::map<QString, Method> methods) : methods_(std::move(methods)) {}

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        auto method = methods_.find(message.member());
        if (method == methods_.end()) {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
            return true;
        }
        connection.send(message.createReply(method->second(message)));
        return true;
    }

  private:
    std::map<QString, Method> methods_;
};

// One service name with its objects, owned by a connection of its own.
class FakeDBusService {
  public:
    FakeDBusService(const QString& address, const QString& name) : name_(name) {
        thread_.start();
        connection_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, "fake-" + name));
    }
    ~FakeDBusService() {
        if (connection_) {
            connection_->unregisterService(name_);
            QDBusConnection::disconnectFromBus(connection_->name());
        }
        for (FakeDBusObject* object : objects_)
            object->deleteLater();
        thread_.quit();
        thread_.wait();
    }

    // The object answers at `path`; the name is taken with the first object.
    bool Add(const QString& path, std::map<QString, FakeDBusObject::Method> methods) {
        auto* object = new FakeDBusObject(std::move(methods));
        object->moveToThread(&thread_);
        objects_.push_back(object);
        if (!connection_->registerVirtualObject(path, object))
            return false;
        return objects_.size() > 1 || connection_->registerService(name_);
    }

  private:
    QString name_;
    QThread thread_;
    std::unique_ptr<QDBusConnection> connection_;
    std::vector<FakeDBusObject*> objects_;
};

}  // namespace tess::testing
