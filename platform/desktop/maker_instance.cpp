#include "platform/desktop/maker_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>

#include "common/trace_log.h"

namespace tess {

namespace {

// One line per message: the path, then a newline; the reply is "ok\n".
constexpr char kReply[] = "ok\n";

}  // namespace

QString MakerInstance::DefaultFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

QString MakerInstance::CurrentDisplay() {
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = "none";
    return display.replace(QRegularExpression("[^A-Za-z0-9._-]"), "_");
}

MakerInstance::MakerInstance(const QString& display, const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder.isEmpty() ? DefaultFolder() : folder) {
    name_ = QString("tessmaker-%1-%2").arg(qEnvironmentVariable("USER", "user"), display);
    lock_ = std::make_unique<QLockFile>(LockPath());
    // Only a dead holder makes the lock stale: the maker may stay open for days.
    lock_->setStaleLockTime(0);
    first_ = lock_->tryLock(0);
    if (first_)
        Listen();
}

MakerInstance::~MakerInstance() {
    if (server_)
        server_->close();
}

QString MakerInstance::LockPath() const {
    return QDir(folder_).filePath(name_ + ".lock");
}

QString MakerInstance::SocketPath() const {
    return QDir(folder_).filePath(name_ + ".socket");
}

void MakerInstance::Listen() {
    // We hold the lock, so a socket file left here belongs to a maker that is gone.
    QLocalServer::removeServer(SocketPath());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(SocketPath())) {
        TraceCaughtError("MakerInstance::Listen", server_->errorString().toStdString());
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                const QString path = QString::fromUtf8(socket->readLine()).trimmed();
                socket->write(kReply);
                socket->flush();
                socket->disconnectFromServer();
                if (!path.isEmpty())
                    emit projectHandedOver(path);
            });
        }
    });
}

bool MakerInstance::HandOver(const QString& projectPath, int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // A path holds no newline that a file manager would pass; one would end the message early.
    QString line = projectPath;
    line.remove('\n');
    socket.write(line.toUtf8() + "\n");
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine() == kReply;
}

}  // namespace tess
