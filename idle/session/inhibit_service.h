// org.freedesktop.ScreenSaver served by tessidle where no desktop serves it (X11 without a
// desktop's service, Sway and other wlroots desktops): video players, browsers and our own
// slideshows call Inhibit there to keep the screen awake. An inhibit ends with UnInhibit or
// when the caller leaves the bus, so a program that crashes cannot keep the saver away forever.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QMap>
#include <QObject>
#include <QString>

namespace tess::idle {

class InhibitService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

  public:
    explicit InhibitService(const QDBusConnection& bus, QObject* parent = nullptr);

    // Takes the name on the bus; false when another program holds it (or there is no bus).
    bool Register();
    bool HasInhibitors() const { return !inhibits_.isEmpty(); }
    void SetActive(bool active) { active_ = active; }

  public slots:
    Q_SCRIPTABLE uint Inhibit(const QString& application, const QString& reason);
    Q_SCRIPTABLE void UnInhibit(uint cookie);
    Q_SCRIPTABLE bool GetActive() const { return active_; }

  private:
    void CallerLeft(const QString& name);

    struct Holder {
        QString caller;
        QString application;
    };
    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    QMap<uint, Holder> inhibits_;
    uint nextCookie_ = 1;
    bool active_ = false;
};

}  // namespace tess::idle
