// A JPEG that decodes like a photograph: smooth colour gradients under fine grain, saved at
// quality 90. A plain colour would compress to almost nothing and decode far faster than any
// real slide.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdint>

namespace tess::bench {

inline QByteArray PhotoLikeJpeg(int width, int height, std::uint32_t seed) {
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t state = seed * 2654435761u + 1;
    auto grain = [&state] {
        state = state * 1664525u + 1013904223u;  // a fixed sequence: the same file every run
        return static_cast<int>(state >> 27) - 16;
    };
    const int shift = static_cast<int>(seed % 97);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int red = (x + shift) * 255 / (width + 97);
            const int green = y * 255 / height;
            const int blue = 255 - (x + y) * 255 / (width + height);
            line[x] = qRgb(qBound(0, red + grain(), 255), qBound(0, green + grain(), 255),
                           qBound(0, blue + grain(), 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

}  // namespace tess::bench
