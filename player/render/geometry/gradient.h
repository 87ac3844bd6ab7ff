// `PaintGradient`: the two-colour background gradients of ten shapes, optionally mirrored,
// painted in bands whose width grows with the screen so that large screens paint as fast as
// small ones. Paints into a plain 32-bit pixel buffer (0xAARRGGBB, alpha set to opaque).
#pragma once

#include <cstdint>
#include <functional>

#include "player/render/geometry/geometry_types.h"
#include "player/render/geometry/pixel_buffer.h"

namespace tess::render {

enum class GradientShape {
    None,
    VerticalLine,
    HorizontalLine,
    Circle,
    Rectangle,
    CornerTopLeft,
    CornerTopRight,
    CornerBottomLeft,
    CornerBottomRight,
    DiagonalUp,
    DiagonalDown,
};

struct ShapeChoice {
    GradientShape shape = GradientShape::None;
    bool mirrored = false;
};

// The shape of a `Shape` code; when several shape bits are set, the first of the order
// 1, 2, 4096, 2048, 4, 16, 128, 512, 1024, 256 wins.
ShapeChoice ShapeOfCode(long long code);

// The band step in pixels for an area of that many pixels (1 up to 10).
int BandStep(long long pixelCount);

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A record colour (red in the low byte) split into channels, each within 0..255.
Rgb SplitColour(long long colour);
std::uint32_t OpaquePixel(Rgb rgb);
std::uint32_t OpaquePixel(long long colour);

using StopCheck = std::function<bool()>;

struct GradientOutcome {
    // The two colours were equal: the area was filled with that colour, which becomes the
    // area's background colour.
    bool plainColour = false;
    bool stopped = false;  // the stop check asked to stop; the gradient is partly painted
};

// Paints the gradient into `area` (pixels of the buffer; an empty rectangle means the whole
// buffer). Nothing outside the area is touched. A shape code without a shape and two different
// colours paints nothing. `stop` is asked once per pixel row.
GradientOutcome PaintGradient(PixelBuffer buffer, long long colour1, long long colour2,
                              long long shapeCode, Rect area = {}, const StopCheck& stop = {});

}  // namespace tess::render
