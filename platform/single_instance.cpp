/*
 * Builds a lock file name for one program file and tries once to take the lock; held_ records
 * whether this process got it.
 */
#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace tess {

namespace {

QString LockFolder() {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

}  // namespace

InstanceLock::InstanceLock(const std::string& programPath) {
    const QString path = QString::fromStdString(programPath);
    // canonicalFilePath is empty for a path it cannot resolve, for example a file that does not
    // exist; the absolute path stands in then.
    QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty())
        real = QFileInfo(path).absoluteFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(real.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QString name = "tessavue-" + QFileInfo(real).fileName() + "-" + hash + ".lock";
    lockPath_ = QDir(LockFolder()).filePath(name).toStdString();
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(lockPath_));
    // Only a dead holder makes a lock stale: a show may run for days.
    lock_->setStaleLockTime(0);
    // A zero timeout makes tryLock return at once rather than wait for the holder.
    held_ = lock_->tryLock(0);
}

InstanceLock::~InstanceLock() = default;

}  // namespace tess
