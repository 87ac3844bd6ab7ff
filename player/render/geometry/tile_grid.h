// Tiling a picture over an area: rows from the top, tiles from the left, each step by the
// tile's size while the start is still within the area (so the last row and column may be cut).
#pragma once

#include "player/render/geometry/geometry_types.h"

namespace tess::render {

struct TileGrid {
    Size tile;
    int columns = 0;  // tile c starts at x = c x tile width
    int rows = 0;     // row r starts at y = r x tile height
};

// An empty tile gives no tiles (it could never step across the area).
TileGrid TilesOver(Size tile, Size area);

// The tile size in preview mode, where the small window shows as many tiles as the screen:
// each dimension scaled by window / screen and rounded, never below 1.
Size PreviewTileSize(Size picture, Size window, Size screen);

}  // namespace tess::render
