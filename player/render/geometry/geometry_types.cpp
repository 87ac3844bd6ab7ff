/*
 * Clamping and rounding that keep coordinates within ±kCoordinateLimit and sizes at or above 0,
 * and rectangle intersection worked out in long long.
 */
#include "player/render/geometry/geometry_types.h"

#include <algorithm>
#include <cmath>

namespace tess::render {

int RoundCoordinate(double value) {
    if (std::isnan(value))
        return 0;
    // Clamping before the cast keeps the value in int range; 2.5 then rounds to 2 under the
    // default rounding mode.
    value = std::clamp(value, -double(kCoordinateLimit), double(kCoordinateLimit));
    return static_cast<int>(std::nearbyint(value));
}

int ClampCoordinate(long long value) {
    return static_cast<int>(std::clamp<long long>(value, -kCoordinateLimit, kCoordinateLimit));
}

int ClampExtent(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, kCoordinateLimit));
}

int RoundExtent(double value) {
    return std::max(0, RoundCoordinate(value));
}

Rect Intersect(const Rect& a, const Rect& b) {
    long long left = std::max(a.left, b.left);
    long long top = std::max(a.top, b.top);
    long long right = std::min(1LL * a.left + a.width, 1LL * b.left + b.width);
    long long bottom = std::min(1LL * a.top + a.height, 1LL * b.top + b.height);
    // Edges that only touch give an empty result: a at left 0 with width 10 and b at left 10 give
    // right = left = 10.
    if (right <= left || bottom <= top)
        return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

}  // namespace tess::render
