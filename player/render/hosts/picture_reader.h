// Reading a still picture for the picture and RealPlayer hosts. The format comes from the
// file's first bytes, never from its name: BMP (a ".dib" is the same file with its header),
// JPEG, GIF (its first frame), PNG, ICO, CUR, TIFF and WebP through QImageReader; WMF and EMF
// turned into SVG by the converters of libwmf and libemf2svg and drawn by QtSvg (an EMF at the size
// of its frame, 96 pixels an inch); SVG itself where the caller allows it. Anything else fails,
// with a reason. A photo too large to hold whole is decoded at the size the slide needs.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tess::render {

enum class PictureFormat { Unknown, Bmp, Jpeg, Gif, Png, Ico, Cur, Tiff, Webp, Wmf, Emf, Svg };

// From the first bytes of a file (64 are enough).
PictureFormat SniffPictureFormat(const QByteArray& head);

struct PictureResult {
    QImage image;
    QSize natural;  // the picture's own size; larger than `image` when it was decoded smaller
    PictureFormat format = PictureFormat::Unknown;
    QString error;  // empty on success
};

// Metafiles and SVG are drawn at their own size, kept within kMaxVectorSide on each side.
inline constexpr int kMaxVectorSide = 8192;

// Pictures of up to this many pixels are decoded whole. A camera's 50 megapixels would take
// 200 MB, beyond the image reader's own allocation limit.
inline constexpr qint64 kMaxWholePicturePixels = 4096LL * 4096;

// The size a picture of `natural` size is decoded at: whole when it is within
// kMaxWholePicturePixels; else just large enough to cover `needed` (the screen) keeping its
// aspect, and never more than kMaxWholePicturePixels.
QSize DecodeSize(QSize natural, QSize needed);

// `needed` is the largest size the picture is shown at (the screen); empty when unknown.
PictureResult ReadPicture(const QString& path, bool allowSvg = false, QSize needed = {});

// The external program that turns a metafile into SVG, and its arguments; empty program for
// other formats.
struct MetafileConverter {
    QString program;
    QStringList arguments;
};
MetafileConverter ConverterFor(PictureFormat format, const QString& input, const QString& output);

}  // namespace tess::render
