// `PaintGradient` on a QImage: the gradient painter of the geometry, over the image's pixels.
#pragma once

#include <QImage>
#include <QRect>

#include "player/render/geometry/gradient.h"

namespace tess::render {

// The image is turned into a 32-bit format first when it is not one. An empty `area` means the
// whole image.
GradientOutcome PaintGradient(QImage& image, long long colour1, long long colour2,
                              long long shapeCode, const QRect& area = {},
                              const StopCheck& stop = {});

PixelBuffer PixelsOf(QImage& image);
PixelView PixelsOf(const QImage& image);

}  // namespace tess::render
