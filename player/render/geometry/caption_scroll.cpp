/*
 * Turns a caption's marquee code into a direction text and rate, then moves the caption one step,
 * sending it to the far side once it has left its container. A random direction is drawn once per
 * slide and kept in RandomScrollMemory until the slide's number or name changes.
 */
#include "player/render/geometry/caption_scroll.h"

#include <algorithm>
#include <initializer_list>

#include "common/records.h"
#include "common/text.h"

namespace tess::render {

namespace {

constexpr std::string_view kNoScrolling = "None (default)";
constexpr std::string_view kRandomScrolling = "Random";
constexpr int kRateModulus = 1000;
// Entries "Scroll left" to "Scroll up right" of the scrolling list.
constexpr int kFirstScrollEntry = 2;
constexpr int kScrollEntryCount = 8;

struct Motion {
    int dx = 0;  // -1 left, 1 right
    int dy = 0;  // -1 up, 1 down
    bool known = false;
};

Motion MotionOf(std::string_view lowerText) {
    // Text not listed here, "none (default)" among it, gives an unknown motion, which
    // ScrollCaption turns into a rate of 0 and no move.
    static constexpr std::pair<std::string_view, Motion> kMotions[] = {
        {"scroll left", {-1, 0, true}},      {"scroll right", {1, 0, true}},
        {"scroll down", {0, 1, true}},       {"scroll down left", {-1, 1, true}},
        {"scroll down right", {1, 1, true}}, {"scroll up", {0, -1, true}},
        {"scroll up left", {-1, -1, true}},  {"scroll up right", {1, -1, true}},
    };
    for (const auto& [text, motion] : kMotions) {
        if (text == lowerText)
            return motion;
    }
    return {};
}

}  // namespace

ScrollDirection GetScrollDirection(long long marquee) {
    if (marquee <= 0)
        return {};
    // The first code found of each axis, in this order; the vertical code is taken off first.
    auto firstOf = [](long long value, std::initializer_list<long long> codes) -> long long {
        for (long long code : codes) {
            if ((value & code) != 0)
                return code;
        }
        return 0;
    };
    // What remains once both axis codes are taken off gives the rate, modulo 1000.
    long long vertical = firstOf(marquee, {marqueeDown, marqueeUp, marqueeRandom});
    long long rest = marquee - vertical;
    long long horizontal = firstOf(rest, {marqueeLeft, marqueeRight, marqueeRandom});
    ScrollDirection direction;
    direction.rate = static_cast<int>((rest - horizontal) % kRateModulus);
    // A random vertical code makes the whole direction random, whatever the horizontal code,
    // though the rate is kept.
    if (vertical == marqueeRandom) {
        direction.text = kRandomScrolling;
        return direction;
    }
    if (vertical == 0 && horizontal == 0) {
        direction.text = kNoScrolling;
        return direction;
    }
    // Only a random horizontal code reaches the default, giving text such as "Scroll down random",
    // which matches no motion.
    auto word = [](long long code) -> std::string_view {
        switch (code) {
            case marqueeDown:
                return "down";
            case marqueeUp:
                return "up";
            case marqueeLeft:
                return "left";
            case marqueeRight:
                return "right";
            default:
                return "random";
        }
    };
    direction.text = "Scroll";
    if (vertical != 0)
        (direction.text += ' ') += word(vertical);
    if (horizontal != 0)
        (direction.text += ' ') += word(horizontal);
    return direction;
}

ScrollDirection GetScrollDirection(std::string_view marquee) {
    return GetScrollDirection(LenientInteger(marquee));
}

ScrollStep ScrollCaption(const ScrollDirection& direction, const ScrollStepInput& input,
                         RandomScrollMemory& memory, const UniformRandom& random) {
    ScrollStep step{{input.element.left, input.element.top},
                    false,
                    direction.rate,
                    ToLowerAscii(direction.text)};
    if (step.direction == "random") {
        std::string key = std::string(input.slideNumber) + "-" + std::string(input.slideName);
        // A new slide, or a memory with no direction yet, draws afresh; otherwise the same slide
        // keeps its direction.
        if (memory.slideKey != key || memory.direction.empty()) {
            int entry = kFirstScrollEntry + DrawRoundedUpTo(random, kScrollEntryCount - 1);
            // The drawn name is lowercased so that it compares with MotionOf's table.
            memory = {key, ToLowerAscii(kMarqueeNames[entry])};
        }
        step.direction = memory.direction;
    }
    Motion motion = MotionOf(step.direction);
    if (!motion.known) {
        step.rate = 0;
        return step;
    }
    // The rate is clamped to the coordinate limit and widened to long long before it is scaled.
    long long s =
        1LL * std::clamp(direction.rate, -kCoordinateLimit, kCoordinateLimit) * kScrollTwipsPerRate;
    long long x = input.element.left;
    long long y = input.element.top;
    const Size& box = input.container;
    const Rect& element = input.element;
    // Moving down, a caption whose top has passed the container's bottom jumps to minus its own
    // height, just above the top edge; the other cases mirror this, so a caption 30 high at top
    // 205 in a box 200 high comes back at -30.
    if (motion.dy > 0)
        y = y <= box.height ? y + s : -element.height;
    else if (motion.dy < 0)
        y = y >= -element.height ? y - s : box.height;
    if (motion.dx > 0)
        x = x <= box.width ? x + s : -element.width;
    else if (motion.dx < 0)
        x = x >= -element.width ? x - s : box.width;
    step.place = {ClampCoordinate(x), ClampCoordinate(y)};
    // With a rate of 0 and no wrap, the place equals the start and moved is false.
    step.moved = step.place.x != element.left || step.place.y != element.top;
    return step;
}

}  // namespace tess::render
