/*
 * Turns a caption style into a font, a measured size, an image and, for the shaped front form, a
 * window region. Measuring and drawing share the same text flags and the same CR LF conversion, so
 * RenderCaption's image is exactly the measured size with the text centred in it. CaptionMask then
 * reads that image back against the key colour.
 */
#include "player/render/paint/caption_image.h"

#include <QFontMetrics>
#include <QPainter>
#include <vector>

#include "player/render/geometry/pixel_runs.h"
#include "player/render/paint/gradient_image.h"

namespace tess::render {

namespace {

// Measuring and drawing both use these flags, so a change here alters both together.
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextExpandTabs;

}  // namespace

QFont CaptionFont(const CaptionStyle& style, const QFont& windowFont) {
    QFont font = windowFont;
    // An empty name keeps the window font's family.
    if (!style.fontName.empty())
        font.setFamily(QString::fromStdString(style.fontName));
    font.setPointSize(style.pointSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setStrikeOut(style.strikeout);
    font.setUnderline(style.underline);
    if (style.form == CaptionForm::FrontShaped)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QString CaptionText(const CaptionStyle& style) {
    return QString::fromStdString(style.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QSize CaptionTextSize(const CaptionStyle& style, const QFont& font) {
    QString text = CaptionText(style);
    if (text.isEmpty())
        return {};
    QFontMetrics metrics(font);
    // The box is far larger than any caption, so the measured size is the text's own.
    constexpr int kRoom = 1 << 20;
    return metrics.boundingRect(QRect(0, 0, kRoom, kRoom), kTextFlags, text).size();
}

QImage RenderCaption(const CaptionStyle& style, const QFont& font) {
    QSize size = CaptionTextSize(style, font);
    // Empty text, or text that measures to no size, gives a null image.
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};  // too large to hold
    bool shaped = style.form == CaptionForm::FrontShaped;
    // Opaque wins over the shaped form: an opaque shaped caption is filled with its background,
    // not the key colour.
    if (style.opaque)
        image.fill(QColor::fromRgb(style.backColour));
    else if (shaped)
        image.fill(QColor::fromRgb(ShapedCaptionKeyColour(style.textColour)));
    else
        image.fill(Qt::transparent);
    QPainter painter(&image);
    // In the shaped form smoothing is off, so letter edges are not blended into the key colour.
    painter.setRenderHint(QPainter::TextAntialiasing, !shaped);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(style.textColour));
    painter.drawText(image.rect(), kTextFlags, CaptionText(style));
    return image;
}

QRegion CaptionMask(const QImage& caption, QRgb key) {
    // The const PixelsOf reads only 32-bit formats, so any other format is converted first.
    QImage pixels = caption.format() == QImage::Format_ARGB32 ||
                            caption.format() == QImage::Format_RGB32 ||
                            caption.format() == QImage::Format_ARGB32_Premultiplied
                        ? caption
                        : caption.convertToFormat(QImage::Format_ARGB32);
    std::vector<PixelRun> runs = DifferingPixelRuns(PixelsOf(std::as_const(pixels)), key);
    std::vector<QRect> rects;
    rects.reserve(runs.size());
    for (const PixelRun& run : runs)
        rects.emplace_back(run.left, run.y, run.length, 1);
    QRegion region;
    // When no pixel differs, the region stays empty.
    if (!rects.empty())
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

}  // namespace tess::render
