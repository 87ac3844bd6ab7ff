// Views of 32-bit pixels (0xAARRGGBB, the layout of a 32-bit image), for painting and reading
// without a window system.
#pragma once

#include <cstdint>

namespace tess::render {

// `stride` counts pixels per row.
struct PixelBuffer {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

}  // namespace tess::render
