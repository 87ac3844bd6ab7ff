/*
 * Adapts a QImage to the geometry's pixel buffers, giving either a writable buffer or a read-only
 * view over its 32-bit pixels, with the row stride counted in pixels. It also provides the QRect
 * form of PaintGradient.
 */
#include "player/render/paint/gradient_image.h"

namespace tess::render {

namespace {

bool Is32Bit(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

PixelBuffer PixelsOf(QImage& image) {
    if (image.isNull())
        return {};
    // The image is converted in place, so the caller's image changes format; RGB32 drops any
    // alpha.
    if (!Is32Bit(image.format()))
        image.convertTo(QImage::Format_RGB32);
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
            static_cast<int>(image.bytesPerLine() / 4)};
}

PixelView PixelsOf(const QImage& image) {
    // The read-only view never converts: any other format gives an empty view.
    if (image.isNull() || !Is32Bit(image.format()))
        return {};
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
            image.height(), static_cast<int>(image.bytesPerLine() / 4)};
}

GradientOutcome PaintGradient(QImage& image, long long colour1, long long colour2,
                              long long shapeCode, const QRect& area, const StopCheck& stop) {
    Rect drawing{area.x(), area.y(), area.width(), area.height()};
    return PaintGradient(PixelsOf(image), colour1, colour2, shapeCode, drawing, stop);
}

}  // namespace tess::render
