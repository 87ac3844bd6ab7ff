#include "maker/ui/window/file_facts.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace tess::maker {

namespace {

std::string FileSystemName(const QString& text) {
    const QByteArray bytes = QFile::encodeName(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

std::string ModifiedText(const QDateTime& time) {
    return time.toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

FileFacts FactsOfFile(const QString& path, bool describeType) {
    const QFileInfo info(path);
    FileFacts facts;
    // Names and folders keep the bytes the file system has, so that a name that is not UTF-8
    // still opens.
    facts.name = FileSystemName(info.fileName());
    facts.folder = FileSystemName(info.absolutePath());
    facts.bytes = info.exists() ? info.size() : 0;
    facts.modified = info.exists() ? ModifiedText(info.lastModified()) : "";
    if (describeType) {
        static const QMimeDatabase database;
        const QMimeType type = database.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        if (type.isValid() && !type.isDefault())
            facts.type = type.comment().toStdString();
    }
    return facts;
}

}  // namespace tess::maker
