/*
 * Reads a still picture by sniffing its first bytes and then taking one of three paths. Metafiles
 * are converted to SVG by an external program; SVG is rendered with QSvgRenderer; raster formats
 * go through QImageReader with the sniffed format forced. Very large rasters are decoded smaller,
 * as DecodeSize sets, while natural keeps their stored size. Each failure returns a null image
 * with a reason.
 */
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
#include <QtEndian>
#include <cmath>
#include <optional>

#include "player/render/hosts/media_host.h"

namespace tess::render {

namespace {

bool StartsWith(const QByteArray& head, const char* bytes, int length, int at = 0) {
    // The bounds test lets a short head fail instead of matching a partial slice; WEBP at offset 8
    // needs at least 12 bytes.
    return head.size() >= at + length && head.mid(at, length) == QByteArray(bytes, length);
}

const char* QtFormatOf(PictureFormat format) {
    // ICO and CUR share Qt's ico reader. WMF, EMF, SVG and Unknown give null, because they are not
    // read through QImageReader.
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
        case PictureFormat::Webp:
            return "webp";
        default:
            return nullptr;
    }
}

QSize BoundedVectorSize(QSize size) {
    // An empty size stays empty, which makes DrawSvg fail. A too large side is scaled with its
    // aspect kept, so 16384 x 4096 becomes 8192 x 2048.
    if (size.isEmpty())
        return {};
    if (size.width() > kMaxVectorSide || size.height() > kMaxVectorSide)
        size.scale(kMaxVectorSide, kMaxVectorSide, Qt::KeepAspectRatio);
    return size;
}

// The part of a converted EMF its frame covers, and the frame's size on screen.
struct MetafileFrame {
    QRectF viewBox;
    QSize pixels;
};

// The header fields read below end at offset 84 plus four bytes.
constexpr int kEmfHeaderSize = 88;
// Pictures are shown at 15 twips a pixel: 96 pixels an inch.
constexpr double kScreenPixelsPerInch = 96.0;
constexpr double kHundredthsOfMmPerInch = 2540.0;

// An EMF's frame (hundredths of a millimetre) is the picture's size; its bounds (reference
// device pixels, inclusive) cover only what is drawn. The converter sizes its drawing to the
// bounds, less one pixel, with their top left corner at the origin, so its own size would
// crop the picture's margins and its last row and column.
std::optional<MetafileFrame> EmfFrame(const QByteArray& header) {
    if (header.size() < kEmfHeaderSize)
        return std::nullopt;
    auto field = [&](int at) -> qint64 {
        // Each field is a signed 32-bit little-endian value, widened so the products below cannot
        // overflow.
        return qFromLittleEndian<qint32>(header.constData() + at);
    };
    const qint64 boundsLeft = field(8), boundsTop = field(12);
    const qint64 frameLeft = field(24), frameTop = field(28);
    // The frame's right and bottom edges are stored, so width and height are right minus left and
    // bottom minus top.
    const qint64 frameWidth = field(32) - frameLeft, frameHeight = field(36) - frameTop;
    const qint64 devicePixelsX = field(72), devicePixelsY = field(76);
    const qint64 deviceMmX = field(80), deviceMmY = field(84);
    if (frameWidth <= 0 || frameHeight <= 0 || devicePixelsX <= 0 || devicePixelsY <= 0 ||
        deviceMmX <= 0 || deviceMmY <= 0)
        return std::nullopt;
    // A frame 25400 hundredths of a millimetre wide is 10 inches, which is 960 pixels.
    const QSize pixels(qRound(frameWidth * kScreenPixelsPerInch / kHundredthsOfMmPerInch),
                       qRound(frameHeight * kScreenPixelsPerInch / kHundredthsOfMmPerInch));
    if (pixels.isEmpty())
        return std::nullopt;
    // Device pixels per hundredth of a millimetre.
    const double scaleX = double(devicePixelsX) / (deviceMmX * 100.0);
    const double scaleY = double(devicePixelsY) / (deviceMmY * 100.0);
    // The view box is in device pixels, shifted by the bounds' top left, because the converter's
    // drawing starts at that corner.
    return MetafileFrame{QRectF(frameLeft * scaleX - boundsLeft, frameTop * scaleY - boundsTop,
                                frameWidth * scaleX, frameHeight * scaleY),
                         pixels};
}

// `frame` says which part of the drawing to show at what size; without it the drawing's own.
PictureResult DrawSvg(const QByteArray& svg, PictureFormat format,
                      const std::optional<MetafileFrame>& frame = std::nullopt) {
    PictureResult result;
    result.format = format;
    QSvgRenderer renderer(svg);
    // An EMF's frame size wins over the size the SVG declares.
    const QSize size = BoundedVectorSize(frame ? frame->pixels : renderer.defaultSize());
    if (!renderer.isValid() || size.isEmpty()) {
        result.error = "the drawing could not be read";
        return result;
    }
    if (frame)
        renderer.setViewBox(frame->viewBox);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Transparent first, so whatever the drawing leaves unpainted stays see-through.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    result.image = std::move(image);
    result.natural = result.image.size();
    return result;
}

PictureResult ConvertMetafile(const QString& path, PictureFormat format,
                              const std::optional<MetafileFrame>& frame) {
    PictureResult result;
    result.format = format;
    // The folder and the converted SVG are removed when this function returns.
    QTemporaryDir folder;
    const QString output = folder.filePath("picture.svg");
    const MetafileConverter converter = ConverterFor(format, path, output);
    // Checked before starting, so a missing converter gives a clear reason instead of a start
    // failure.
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
        // After a kill, a short wait reaps the process before returning.
        process.waitForFinished(1000);
        result.error = converter.program + " did not answer";
        return result;
    }
    QFile svg(output);
    // A crash, a nonzero exit and a missing output file all count as a failed conversion.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        !svg.open(QIODevice::ReadOnly)) {
        result.error = converter.program + " could not convert the file";
        return result;
    }
    return DrawSvg(svg.readAll(), format, frame);
}

}  // namespace

PictureFormat SniffPictureFormat(const QByteArray& head) {
    // Binary signatures are tested first; the text test for SVG comes last, after leading
    // whitespace is trimmed.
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
    if (StartsWith(head, "RIFF", 4) && StartsWith(head, "WEBP", 4, 8))
        return PictureFormat::Webp;
    // Placeable metafiles carry a key; plain ones start with their header (type 1 or 2, 9 words).
    if (StartsWith(head, "\xD7\xCD\xC6\x9A", 4) || StartsWith(head, "\1\0\x09\0", 4) ||
        StartsWith(head, "\2\0\x09\0", 4))
        return PictureFormat::Wmf;
    // An EMF needs both the record type at the start and its signature at offset 40.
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
    // Any other format gets an empty program and no arguments.
    return {};
}

QSize DecodeSize(QSize natural, QSize needed) {
    const auto pixels = [](QSize size) { return qint64(size.width()) * size.height(); };
    // Pictures within the limit, and unknown (empty) sizes, are decoded whole.
    if (natural.isEmpty() || pixels(natural) <= kMaxWholePicturePixels)
        return natural;
    QSize target = natural;
    if (!needed.isEmpty()) {
        const QSize cover = natural.scaled(needed, Qt::KeepAspectRatioByExpanding);
        // The size only ever shrinks. An 8000 x 6000 photo for a 1920 x 1080 screen covers it at
        // 1920 x 1440.
        if (cover.width() < natural.width())
            target = cover;
    }
    if (pixels(target) > kMaxWholePicturePixels) {
        // Without a screen size, 8000 x 6000 is scaled by about 0.591 to 4729 x 3547, just under
        // 4096 x 4096 pixels.
        const double factor = std::sqrt(double(kMaxWholePicturePixels) / double(pixels(target)));
        target = QSize(std::max(1, int(target.width() * factor)),
                       std::max(1, int(target.height() * factor)));
    }
    return target;
}

PictureResult ReadPicture(const QString& path, bool allowSvg, QSize needed) {
    PictureResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = "the file cannot be opened";
        return result;
    }
    // peek leaves the read position at the start, so the reader later sees the whole file.
    result.format = SniffPictureFormat(file.peek(64));
    if (result.format == PictureFormat::Wmf || result.format == PictureFormat::Emf) {
        const std::optional<MetafileFrame> frame = result.format == PictureFormat::Emf
                                                       ? EmfFrame(file.peek(kEmfHeaderSize))
                                                       : std::nullopt;
        // Closed before the converter opens the same file by its path.
        file.close();
        return ConvertMetafile(path, result.format, frame);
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
    // The sniffed format is forced, so the reader's own content guess cannot override it.
    reader.setDecideFormatFromContent(false);
    // Applies the file's orientation tag, so the image may come out turned.
    reader.setAutoTransform(true);
    // An unknown size is invalid and therefore empty, so DecodeSize leaves it as is and no scaling
    // is asked for.
    const QSize stored = reader.size();
    const QSize decoded = DecodeSize(stored, needed);
    if (decoded != stored)
        reader.setScaledSize(decoded);
    result.image = reader.read();
    if (result.image.isNull()) {
        result.error = reader.errorString();
        return result;
    }
    result.natural = result.image.size();
    if (decoded != stored) {
        // Turned upright by its orientation tag: the stored size turns with it.
        result.natural = stored;
        // Stored 8000 x 6000 and decoded 1920 x 1440, but turned upright to 1440 x 1920: the
        // orientations differ, so natural becomes 6000 x 8000.
        if ((result.image.width() > result.image.height()) != (decoded.width() > decoded.height()))
            result.natural.transpose();
    }
    return result;
}

}  // namespace tess::render
