// Moving and resizing the slide with the mouse in the editor preview: the eight handles around
// the host, where a drag from one of them takes the host's edges, and the twips the row keeps.
// The host never becomes smaller than kMinHostPixels on either side.
#pragma once

#include <array>

namespace tess::maker {

struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelBox&) const = default;
};

// The handles `pos(0)` to `pos(7)`: corners and edge middles, clockwise from the top left.
enum class Handle { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };
inline constexpr int kHandleCount = 8;
// 105 twips wide, rounded to pixels at 15 twips a pixel.
inline constexpr int kHandleTwips = 105;
inline constexpr int kGripTwips = 30;
inline constexpr int kMinHostPixels = 2;

// The square of each handle, centred on its corner or edge of `host`, `side` pixels wide.
std::array<PixelBox, kHandleCount> HandleBoxes(const PixelBox& host, int side);

PixelBox MoveBox(const PixelBox& start, int dx, int dy);
// Drags handle `handle` of `start` by (dx, dy): the edges it holds follow, the others stay.
// An edge dragged past the minimum stops there; the opposite edge never moves.
PixelBox ResizeBox(const PixelBox& start, Handle handle, int dx, int dy);

// Pixels to the twips the row keeps, rounded to whole twips.
long long PixelsToTwips(int pixels, double twipsPerPixel);

}  // namespace tess::maker
