// One maker per user and display: a lock file in $XDG_RUNTIME_DIR (the temporary folder when it
// is not set) named after the display, and beside it a local socket on which the running maker
// takes the project paths of later starts, so that a double-click on a project in a file manager
// opens it in the maker that already runs.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace tess {

class MakerInstance : public QObject {
    Q_OBJECT

  public:
    // `display` tells displays apart ($DISPLAY or $WAYLAND_DISPLAY); `folder` is where the lock
    // and the socket live (the runtime folder when empty).
    explicit MakerInstance(const QString& display, const QString& folder = {},
                           QObject* parent = nullptr);
    ~MakerInstance() override;

    // True when this process holds the lock and listens for later starts.
    bool IsFirst() const { return first_; }
    QString LockPath() const;
    QString SocketPath() const;

    // From a later start: hands the path to the running maker; true once it confirmed.
    bool HandOver(const QString& projectPath, int timeoutMs = 3000) const;

    // The runtime folder: $XDG_RUNTIME_DIR, else the temporary folder.
    static QString DefaultFolder();
    // The display name made safe for a file name.
    static QString CurrentDisplay();

  signals:
    void projectHandedOver(const QString& path);

  private:
    void Listen();

    QString folder_;
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    bool first_ = false;
};

}  // namespace tess
