// Keeps the desktop from going idle while a slideshow plays: org.freedesktop.ScreenSaver's
// Inhibit on the session bus when a program serves it (the desktop, or tessidle), else
// XScreenSaverSuspend on the X11 display with a reset of its idle time every second. Released when
// the show pauses, ends or the object goes.
#pragma once

#include <functional>

#include <QObject>
#include <QTimer>

namespace tess {

class IdleInhibit : public QObject {
    Q_OBJECT

  public:
    // `playing` is asked once a second (and at once): the inhibit is held while it says true.
    IdleInhibit(std::function<bool()> playing, QObject* parent);
    ~IdleInhibit() override;

    bool Held() const { return way_ != Way::Off; }

  private:
    enum class Way { Off, Bus, X11 };

    void Follow();
    void Take();
    void Release();
    void KeepX11Awake();

    std::function<bool()> playing_;
    QTimer timer_;
    Way way_ = Way::Off;
    uint cookie_ = 0;
};

}  // namespace tess
