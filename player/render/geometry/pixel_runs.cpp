/*
 * Scans each row for maximal stretches of pixels whose colour bits differ from the background and
 * returns them as runs in row order. Alpha never takes part, so a translucent pixel and an opaque
 * pixel of the same colour compare the same.
 */
#include "player/render/geometry/pixel_runs.h"

namespace tess::render {

std::vector<PixelRun> DifferingPixelRuns(const PixelView& picture, std::uint32_t background) {
    std::vector<PixelRun> runs;
    // A null buffer, an empty size or a stride shorter than a row gives no runs.
    if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0 ||
        picture.stride < picture.width)
        return runs;
    constexpr std::uint32_t kColourBits = 0x00FFFFFF;
    background &= kColourBits;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.stride;
        int x = 0;
        while (x < picture.width) {
            // Each pass skips background and then takes differing pixels: with background B, the
            // row B X X B X gives a run at left 1 of length 2 and one at left 4 of length 1.
            while (x < picture.width && (row[x] & kColourBits) == background)
                ++x;
            int start = x;
            while (x < picture.width && (row[x] & kColourBits) != background)
                ++x;
            if (x > start)
                runs.push_back({y, start, x - start});
        }
    }
    return runs;
}

}  // namespace tess::render
