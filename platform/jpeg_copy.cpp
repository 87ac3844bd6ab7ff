/*
 * Turns a large bitmap into a JPEG copy: the file is checked with IsLargeBitmap, decoded as BMP,
 * given a free temporary name in the folder, flattened onto white and written at kJpegCopyQuality.
 * A failed step returns nullopt.
 */
#include "platform/jpeg_copy.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include "common/record_text.h"
#include "common/temp_file_name.h"

namespace tess {

std::optional<std::string> MakeJpegCopy(const std::string& path, const std::string& folder) {
    const QFileInfo info(QString::fromStdString(path));
    if (!info.isFile() || !IsLargeBitmap(path, info.size()) || folder.empty())
        return std::nullopt;
    QImageReader reader(QString::fromStdString(path), "bmp");
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // FindFreeTempCounter gets a test that reports whether a candidate's file already exists; the
    // counter it returns names the copy.
    const long long counter = FindFreeTempCounter([&folder](long long candidate) {
        return QFileInfo::exists(
            QString::fromStdString(TempFileCandidate(folder, candidate, "jpg")));
    });
    const QString copy = QString::fromStdString(TempFileCandidate(folder, counter, "jpg"));
    QImageWriter writer(copy, "jpeg");
    writer.setQuality(kJpegCopyQuality);
    // JPEG has no alpha: a bitmap with transparency is flattened onto white first.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    // A failed write may leave a partial file behind, so it is removed.
    if (!writer.write(opaque)) {
        QFile::remove(copy);
        return std::nullopt;
    }
    return copy.toStdString();
}

}  // namespace tess
