// The shape of a front caption: the horizontal runs of pixels that differ from the box's
// background colour, row by row. Only these runs cover the slide.
#pragma once

#include <cstdint>
#include <vector>

#include "player/render/geometry/pixel_buffer.h"

namespace tess::render {

struct PixelRun {
    int y = 0;
    int left = 0;
    int length = 0;
    bool operator==(const PixelRun&) const = default;
};

// Runs in row order, left to right; the alpha byte is ignored. Rows touching each other with the
// same runs are not merged (the window system merges bands itself).
std::vector<PixelRun> DifferingPixelRuns(const PixelView& picture, std::uint32_t background);

}  // namespace tess::render
