// `Position`: where an element (a slide host or a caption) goes inside the slide area, from
// its horizontal and vertical position codes or custom coordinates.
#pragma once

#include "player/render/geometry/geometry_types.h"
#include "player/render/geometry/uniform_random.h"

namespace tess::render {

// What one unit of a custom coordinate is worth in the area's unit: 1 twip for slide hosts,
// one screen pixel for captions.
struct CustomUnit {
    long long x = 1;
    long long y = 1;
};

inline constexpr CustomUnit kSlideUnit{1, 1};
// A caption's custom coordinates are pixels: the screen's twips per pixel, each axis rounded.
CustomUnit CaptionUnit(double twipsPerPixelX, double twipsPerPixelY);

struct Placement {
    Point place;         // the new left and top; an axis with posKeep keeps the element's own
    bool moves = false;  // false when both axes are posKeep: the element is left alone
};

// Places `element` (its current left and top matter only for posKeep) in an area of
// `area` size. posRandom draws one of the three places of its axis, horizontal first.
Placement Position(const Rect& element, Size area, long long xCode, long long yCode,
                   CustomUnit unit, const UniformRandom& random);

// One axis of the rule above: start of an element of `length` in an area of `areaLength`
// for `code`, where `before`, `after` are the axis's edge codes (posLeft/posRight or
// posTop/posBottom). Custom values are multiplied by `unit`.
int PlaceOnAxis(long long code, long long before, long long after, int current, int length,
                int areaLength, long long unit, const UniformRandom& random);

}  // namespace tess::render
