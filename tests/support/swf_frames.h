// Which frame of ColourFramesMovie a screenshot shows: the frame whose colour is at a point.
// Header only, for the tests that look at the Flash runtime's pictures.
#pragma once

#include <QImage>
#include <QPoint>
#include <cstdlib>

#include "tests/support/swf_writer.h"

namespace tess::testing {

// The frame (from 0) whose colour is at `at` in `image`; -1 for none of the movie's colours.
inline int SwfFrameAt(const QImage& image, QPoint at, int frames = 10) {
    if (image.isNull() || !image.rect().contains(at))
        return -1;
    const QRgb pixel = image.pixel(at);
    for (int frame = 0; frame < frames; ++frame) {
        const QRgb colour = 0xFF000000 | SwfFrameColour(frame);
        if (std::abs(qRed(pixel) - qRed(colour)) < 40 &&
            std::abs(qGreen(pixel) - qGreen(colour)) < 40 &&
            std::abs(qBlue(pixel) - qBlue(colour)) < 40)
            return frame;
    }
    return -1;
}

}  // namespace tess::testing
