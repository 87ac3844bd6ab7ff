// `GetScrollDirection` and `ScrollCaption`: the caption's scrolling decoded from `Marquee`, and
// one step of it per timer tick, leaving one edge and coming back in at the other.
#pragma once

#include <string>
#include <string_view>

#include "player/render/geometry/geometry_types.h"
#include "player/render/geometry/uniform_random.h"

namespace tess::render {

struct ScrollDirection {
    std::string text = "None (default)";  // an entry of the scrolling list, or other text
    int rate = 0;
    bool operator==(const ScrollDirection&) const = default;
};

// Decodes a `Marquee` value. A negative value (never written by the maker) does not scroll.
ScrollDirection GetScrollDirection(std::string_view marquee);
ScrollDirection GetScrollDirection(long long marquee);

// The direction drawn for "Random", fixed for as long as the same slide is shown.
struct RandomScrollMemory {
    std::string slideKey;  // the slide's number and name, joined with "-"
    std::string direction;
};

struct ScrollStepInput {
    Rect element;                  // the moving caption element, twips
    Size container;                // the element's container (the slide area), twips
    std::string_view slideNumber;  // slide fields 0 and 1: the key of a random direction
    std::string_view slideName;
};

struct ScrollStep {
    Point place;  // the element's new left and top
    bool moved = false;
    int rate = 0;           // the rate from now on: unknown direction text stops scrolling
    std::string direction;  // the direction taken, lower case
};

// Twips the caption moves per tick for each unit of rate.
inline constexpr int kScrollTwipsPerRate = 50;
// The behind element stands this many twips up and left of the front box.
inline constexpr int kCaptionShadowOffset = 15;

// One tick. Step = rate x 50 twips. An element that has left the container completely comes
// back in at the opposite edge.
ScrollStep ScrollCaption(const ScrollDirection& direction, const ScrollStepInput& input,
                         RandomScrollMemory& memory, const UniformRandom& random);

}  // namespace tess::render
