/*
 * Computes the geometry of dragging the preview host: handle squares placed on the host's corners
 * and edge middles, a plain offset for moves, and resizes that shift only the edges the grabbed
 * handle holds. EdgesOf maps each handle to those edges, and ResizeBox moves them while keeping at
 * least kMinHostPixels between opposite edges. Pixel distances convert to twips by rounding to
 * whole twips.
 */
#include "maker/core/preview_drag.h"

#include <algorithm>
#include <cmath>

namespace tess::maker {

namespace {

struct Edges {
    bool left, top, right, bottom;
};

Edges EdgesOf(Handle handle) {
    switch (handle) {
        case Handle::TopLeft:
            return {true, true, false, false};
        case Handle::Top:
            return {false, true, false, false};
        case Handle::TopRight:
            return {false, true, true, false};
        case Handle::Right:
            return {false, false, true, false};
        case Handle::BottomRight:
            return {false, false, true, true};
        case Handle::Bottom:
            return {false, false, false, true};
        case Handle::BottomLeft:
            return {true, false, false, true};
        case Handle::Left:
            return {true, false, false, false};
    }
    // A value outside the enum gets no edges, so ResizeBox then returns the start box unchanged.
    return {false, false, false, false};
}

}  // namespace

std::array<PixelBox, kHandleCount> HandleBoxes(const PixelBox& host, int side) {
    const int left = host.x;
    const int right = host.x + host.width;
    const int top = host.y;
    const int bottom = host.y + host.height;
    const int midX = host.x + host.width / 2;
    const int midY = host.y + host.height / 2;
    // Listed in Handle order so that boxes[i] belongs to handle i; for host {10, 20, 100, 50} the
    // Right handle centres on (110, 45).
    const int points[kHandleCount][2] = {{left, top},    {midX, top},     {right, top},
                                         {right, midY},  {right, bottom}, {midX, bottom},
                                         {left, bottom}, {left, midY}};
    std::array<PixelBox, kHandleCount> boxes{};
    for (int i = 0; i < kHandleCount; ++i)
        boxes[i] = {points[i][0] - side / 2, points[i][1] - side / 2, side, side};
    return boxes;
}

PixelBox MoveBox(const PixelBox& start, int dx, int dy) {
    return {start.x + dx, start.y + dy, start.width, start.height};
}

PixelBox ResizeBox(const PixelBox& start, Handle handle, int dx, int dy) {
    const Edges edges = EdgesOf(handle);
    int left = start.x;
    int top = start.y;
    int right = start.x + start.width;
    int bottom = start.y + start.height;
    // Each moved edge is clamped against the opposite one: dragging the left edge of a box at x 0,
    // width 10 by dx 20 gives left min(20, 10-2) = 8, so width 2.
    if (edges.left)
        left = std::min(left + dx, right - kMinHostPixels);
    if (edges.right)
        right = std::max(right + dx, left + kMinHostPixels);
    if (edges.top)
        top = std::min(top + dy, bottom - kMinHostPixels);
    if (edges.bottom)
        bottom = std::max(bottom + dy, top + kMinHostPixels);
    return {left, top, right - left, bottom - top};
}

long long PixelsToTwips(int pixels, double twipsPerPixel) {
    // llround rounds halves away from zero; at 15 twips a pixel, 7 pixels give 105.
    return std::llround(pixels * twipsPerPixel);
}

}  // namespace tess::maker
