/*
 * Turns position codes into a top-left, one axis at a time. Edge codes put the element flush with
 * the start or end of the area, posCenter splits the slack, posKeep keeps the element's own
 * coordinate, and any other value is a custom coordinate multiplied by the unit. posRandom takes
 * one draw per axis, x before y, so the order of the two calls fixes which draw each axis gets.
 */
#include "player/render/geometry/placement.h"

#include <algorithm>
#include <cmath>

#include "common/records.h"

namespace tess::render {

CustomUnit CaptionUnit(double twipsPerPixelX, double twipsPerPixelY) {
    auto whole = [](double value) {
        // Values below 1, and NaN, give 1; other values are rounded and capped at 1440, so 15.0
        // gives 15 and 0.5 gives 1.
        if (!(value >= 1))
            return 1LL;
        return static_cast<long long>(std::nearbyint(std::min(value, 1440.0)));
    };
    return {whole(twipsPerPixelX), whole(twipsPerPixelY)};
}

int PlaceOnAxis(long long code, long long before, long long after, int current, int length,
                int areaLength, long long unit, const UniformRandom& random) {
    if (code == posRandom) {
        // A pick of 0 means the before edge, 1 means the centre, and anything else means the after
        // edge.
        int pick = DrawBelow(random, 3);
        code = pick == 0 ? before : (pick == 1 ? static_cast<long long>(posCenter) : after);
    }
    if (code == after)
        return ClampCoordinate(1LL * areaLength - length);
    if (code == before)
        return 0;
    if (code == posCenter)
        return RoundCoordinate((double(areaLength) - double(length)) / 2.0);
    if (code == posKeep)
        return current;
    // A custom coordinate; the product is taken in floating point so that a huge record value
    // clamps instead of overflowing.
    return RoundCoordinate(double(code) * double(unit));
}

Placement Position(const Rect& element, Size area, long long xCode, long long yCode,
                   CustomUnit unit, const UniformRandom& random) {
    Placement placement;
    placement.place.x = PlaceOnAxis(xCode, posLeft, posRight, element.left, element.width,
                                    area.width, unit.x, random);
    placement.place.y = PlaceOnAxis(yCode, posTop, posBottom, element.top, element.height,
                                    area.height, unit.y, random);
    // Only both codes being posKeep counts as no move; keeping a single axis still moves the
    // element.
    placement.moves = !(xCode == posKeep && yCode == posKeep);
    return placement;
}

}  // namespace tess::render
