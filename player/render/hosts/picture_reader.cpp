#include "player/render/hosts/picture_reader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "player/render/hosts/media_host.h"

namespace tess::render {

namespace {

bool StartsWith(const QByteArray& head, const char* bytes, int length, int at = 0) {
    return head.size() >= at + length && head.mid(at, length) == QByteArray(bytes, length);
}

const char* QtFormatOf(PictureFormat format) {
    switch (format) {
        case PictureFormat::Bmp:
            return "bmp";
        case PictureFormat::Jpeg:
            return "jpeg";
        case PictureFormat::Gif:
            return "gif";
        case PictureFormat::Png:
            return "png";
        case PictureFormat::Ico:
        case PictureFormat::Cur:
            return "ico";
        case PictureFormat::Tiff:
            return "tiff";
        default:
            return nullptr;
    }
}

QSize BoundedVectorSize(QSize size) {
    if (size.isEmpty())
        return {};
    if (size.width() > kMaxVectorSide || size.height() > kMaxVectorSide)
        size.scale(kMaxVectorSide, kMaxVectorSide, Qt::KeepAspectRatio);
    return size;
}

PictureResult DrawSvg(const QByteArray& svg, PictureFormat format) {
    PictureResult result;
    result.format = format;
    QSvgRenderer renderer(svg);
    const QSize size = BoundedVectorSize(renderer.defaultSize());
    if (!renderer.isValid() || size.isEmpty()) {
        result.error = "the drawing could not be read";
        return result;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    result.image = std::move(image);
    return result;
}

PictureResult ConvertMetafile(const QString& path, PictureFormat format) {
    PictureResult result;
    result.format = format;
    QTemporaryDir folder;
    const QString output = folder.filePath("picture.svg");
    const MetafileConverter converter = ConverterFor(format, path, output);
    if (QStandardPaths::findExecutable(converter.program).isEmpty()) {
        result.error = converter.program + " is not installed";
        return result;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(converter.program, converter.arguments);
    // A converter stuck on a hostile file must not hold the show.
    if (!process.waitForFinished(static_cast<int>(kHostLoadSeconds * 1000))) {
        process.kill();
        process.waitForFinished(1000);
        result.error = converter.program + " did not answer";
        return result;
    }
    QFile svg(output);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        !svg.open(QIODevice::ReadOnly)) {
        result.error = converter.program + " could not convert the file";
        return result;
    }
    return DrawSvg(svg.readAll(), format);
}

}  // namespace

PictureFormat SniffPictureFormat(const QByteArray& head) {
    if (StartsWith(head, "BM", 2))
        return PictureFormat::Bmp;
    if (StartsWith(head, "\xFF\xD8\xFF", 3))
        return PictureFormat::Jpeg;
    if (StartsWith(head, "GIF87a", 6) || StartsWith(head, "GIF89a", 6))
        return PictureFormat::Gif;
    if (StartsWith(head, "\x89PNG\r\n\x1A\n", 8))
        return PictureFormat::Png;
    if (StartsWith(head, "\0\0\1\0", 4))
        return PictureFormat::Ico;
    if (StartsWith(head, "\0\0\2\0", 4))
        return PictureFormat::Cur;
    if (StartsWith(head, "II*\0", 4) || StartsWith(head, "MM\0*", 4))
        return PictureFormat::Tiff;
    // Placeable metafiles carry a key; plain ones start with their header (type 1 or 2, 9 words).
    if (StartsWith(head, "\xD7\xCD\xC6\x9A", 4) || StartsWith(head, "\1\0\x09\0", 4) ||
        StartsWith(head, "\2\0\x09\0", 4))
        return PictureFormat::Wmf;
    if (StartsWith(head, "\1\0\0\0", 4) && StartsWith(head, " EMF", 4, 40))
        return PictureFormat::Emf;
    const QByteArray text = head.trimmed();
    if (text.startsWith("<?xml") || text.startsWith("<svg") || text.startsWith("<!DOCTYPE svg"))
        return PictureFormat::Svg;
    return PictureFormat::Unknown;
}

MetafileConverter ConverterFor(PictureFormat format, const QString& input, const QString& output) {
    // Arguments go to the program as a list, never through a shell, and the input as an
    // absolute path, so a file name that starts with "-" cannot be read as an option.
    const QString absolute = QFileInfo(input).absoluteFilePath();
    if (format == PictureFormat::Wmf)
        return {"wmf2svg", {"-o", output, absolute}};
    if (format == PictureFormat::Emf)
        return {"emf2svg-conv", {"-i", absolute, "-o", output}};
    return {};
}

PictureResult ReadPicture(const QString& path, bool allowSvg) {
    PictureResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = "the file cannot be opened";
        return result;
    }
    result.format = SniffPictureFormat(file.peek(64));
    if (result.format == PictureFormat::Wmf || result.format == PictureFormat::Emf) {
        file.close();
        return ConvertMetafile(path, result.format);
    }
    if (result.format == PictureFormat::Svg) {
        if (!allowSvg) {
            result.error = "a drawing is not a picture for this host";
            return result;
        }
        return DrawSvg(file.readAll(), result.format);
    }
    const char* format = QtFormatOf(result.format);
    if (!format) {
        result.error = "the file holds no picture of a known format";
        return result;
    }
    QImageReader reader(&file, format);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    result.image = reader.read();
    if (result.image.isNull())
        result.error = reader.errorString();
    return result;
}

}  // namespace tess::render
