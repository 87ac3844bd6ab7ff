/*
 * Counts the tiles needed to cover an area and, for preview mode, shrinks a picture's tile so that
 * the small window repeats it as often as the full screen would.
 */
#include "player/render/geometry/tile_grid.h"

#include <algorithm>
#include <cmath>

namespace tess::render {

TileGrid TilesOver(Size tile, Size area) {
    // A tile side that is not positive, or a negative area, gives no rows and no columns.
    if (tile.width <= 0 || tile.height <= 0 || area.width < 0 || area.height < 0)
        return {tile, 0, 0};
    // Starts 0, w, 2w ... while the start is at most the area's extent.
    return {tile, area.width / tile.width + 1, area.height / tile.height + 1};
}

Size PreviewTileSize(Size picture, Size window, Size screen) {
    auto scale = [](int length, int windowLength, int screenLength) {
        if (screenLength <= 0)
            return std::max(1, length);
        // For example, a width of 300 with a window of 4000 and a screen of 16000 gives 75; a
        // screen length of 0 keeps the picture length, but never less than 1.
        double scaled = std::nearbyint(double(length) * windowLength / screenLength);
        return static_cast<int>(std::clamp(scaled, 1.0, double(kCoordinateLimit)));
    };
    return {scale(picture.width, window.width, screen.width),
            scale(picture.height, window.height, screen.height)};
}

}  // namespace tess::render
