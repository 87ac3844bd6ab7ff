/*
 * Computes each frame of a slide transition as a pure function of elapsed time. The constructor
 * fixes the effect, resolving "Random", and any block order once; FrameAt then picks the family's
 * frame builder, and each builder starts from BaseFrame. Cover effects rebuild their initial
 * covers on every call and then shrink or remove them by progress. Slide effects offset the slide
 * area and the front caption, and reveal effects grow the slide area or blank it. Any time at or
 * past kTransitionSeconds gives the finished end frame.
 */
#include "player/render/geometry/transition_timeline.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tess::render {

namespace {

constexpr int kStrips = 5;
constexpr int kGridSide = 5;
constexpr int kBlocks = kGridSide * kGridSide;
// A strip or cover this thin (one pixel at the original resolution) is as good as gone.
constexpr double kGoneTwips = 15;
// Draws of "Blocks - random" that may hit blocks already gone before the lowest block still
// shown is taken instead; only a broken generator ever gets there.
constexpr int kMaxBlockDraws = 4096;

// The share of the transition elapsed, held within 0 to 1 so that negative or overlong times
// cannot overshoot.
double Progress(double seconds) {
    return std::clamp(seconds / kTransitionSeconds, 0.0, 1.0);
}

// Where a sliding slide begins, in whole slide widths and heights away from its resting place;
// this offset shrinks to zero as the transition ends.
struct SlideStart {
    int columns;  // start = columns x W
    int rows;     // start = rows x H
};

SlideStart SlideStartOf(TransitionEffect effect) {
    switch (effect) {
        case TransitionEffect::SlideDown:
            // Negative rows start above the area, so SlideDown enters from the top; positive
            // columns start to the right, so SlideLeft moves leftwards.
            return {0, -1};
        case TransitionEffect::SlideDownLeft:
            return {1, -1};
        case TransitionEffect::SlideDownRight:
            return {-1, -1};
        case TransitionEffect::SlideLeft:
            return {1, 0};
        case TransitionEffect::SlideRight:
            return {-1, 0};
        case TransitionEffect::SlideUp:
            return {0, 1};
        case TransitionEffect::SlideUpLeft:
            return {1, 1};
        case TransitionEffect::SlideUpRight:
            return {-1, 1};
        default:
            return {0, 0};
    }
}

}  // namespace

// Splits a dimension into parts of whole pixels with one pixel added, so that the parts together
// overrun the dimension instead of leaving a gap. For example, 9000 twips in 5 parts at 15 twips
// per pixel gives 1800 / 15 + 1 = 121 pixels, which is 1815 twips, so five strips span 9075.
int CoverCell(int dimension, int parts, double twipsPerPixel) {
    // With no parts, or with twips per pixel zero, negative or NaN, the result is one cell the
    // size of the whole dimension.
    if (parts <= 0 || !(twipsPerPixel > 0))
        return ClampExtent(dimension);
    double pixels = std::nearbyint(double(dimension) / parts / twipsPerPixel + 1);
    return RoundExtent(pixels * twipsPerPixel);
}

// Builds a permutation of the 25 block indices; at each step it keeps drawing until it hits a
// block that is not yet gone.
std::vector<int> RandomBlockOrder(const UniformRandom& random) {
    std::array<bool, kBlocks> gone{};
    std::vector<int> order;
    order.reserve(kBlocks);
    for (int step = 0; step < kBlocks; ++step) {
        int block = -1;
        for (int draw = 0; draw < kMaxBlockDraws && block < 0; ++draw) {
            int pick = DrawRoundedUpTo(random, kBlocks - 1);
            if (!gone[pick])
                block = pick;
        }
        // After kMaxBlockDraws misses, the lowest block not yet gone is taken, so every step still
        // adds a fresh block and the order always holds 25 entries.
        if (block < 0)
            block = static_cast<int>(std::find(gone.begin(), gone.end(), false) - gone.begin());
        gone[block] = true;
        order.push_back(block);
    }
    return order;
}

// These are indices into the row-major 5 x 5 grid (row times 5 plus column). The forward path runs
// along the top row from right to left, down the left edge, across the middle row, down the right
// edge and back along the bottom row; the reversed path mirrors it. Each path holds 17 blocks, and
// the other 8 stay covered until the end frame.
const std::vector<int>& SShapeBlockOrder(bool reversed) {
    static const std::vector<int> kForward = {4,  3,  2,  1,  0,  5,  10, 11, 12,
                                              13, 14, 19, 24, 23, 22, 21, 20};
    static const std::vector<int> kReversed = {0,  1,  2,  3,  4,  9,  14, 13, 12,
                                               11, 10, 15, 20, 21, 22, 23, 24};
    return reversed ? kReversed : kForward;
}

TransitionTimeline::TransitionTimeline(const TransitionSetup& setup, const UniformRandom& random)
    : setup_(setup) {
    // The extents are clamped once here, so the frame builders can use the area without checking
    // it.
    setup_.area = {ClampExtent(setup.area.width), ClampExtent(setup.area.height)};
    // All random draws happen here, once, so repeated FrameAt calls for the same transition agree.
    if (setup_.effect == TransitionEffect::Random)
        setup_.effect = PickRandomEffect(random);
    if (setup_.effect == TransitionEffect::BlocksRandom)
        blockOrder_ = RandomBlockOrder(random);
    else if (setup_.effect == TransitionEffect::BlocksSShape)
        blockOrder_ = SShapeBlockOrder(false);
    else if (setup_.effect == TransitionEffect::BlocksSShapeReversed)
        blockOrder_ = SShapeBlockOrder(true);
}

// Gives the covers at time zero, each paired with a point equal to its own starting top-left;
// effects outside the cover family get none.
std::vector<CoverBox> TransitionTimeline::InitialCovers() const {
    const int w = setup_.area.width;
    const int h = setup_.area.height;
    const double p = setup_.twipsPerPixel;
    std::vector<CoverBox> covers;
    auto add = [&covers](Rect place) { covers.push_back({place, {place.left, place.top}}); };
    switch (setup_.effect) {
        case TransitionEffect::BlindsHorizontal:
        case TransitionEffect::CombAcross: {
            // Five strips are stacked from the top, each a CoverCell of the height, so the last
            // one may run past the bottom.
            int strip = CoverCell(h, kStrips, p);
            for (int i = 0; i < kStrips; ++i)
                add({0, ClampCoordinate(1LL * i * strip), w, strip});
            break;
        }
        case TransitionEffect::BlindsVertical:
        case TransitionEffect::CombDown: {
            int strip = CoverCell(w, kStrips, p);
            for (int i = 0; i < kStrips; ++i)
                add({ClampCoordinate(1LL * i * strip), 0, strip, h});
            break;
        }
        case TransitionEffect::BlocksRandom:
        case TransitionEffect::BlocksSShape:
        case TransitionEffect::BlocksSShapeReversed: {
            int cw = CoverCell(w, kGridSide, p);
            int ch = CoverCell(h, kGridSide, p);
            // The random effect numbers its covers column by column, while the S-shape effects
            // number them row by row, which is the numbering their fixed paths use.
            bool byColumn = setup_.effect == TransitionEffect::BlocksRandom;
            for (int k = 0; k < kBlocks; ++k) {
                int column = byColumn ? k / kGridSide : k % kGridSide;
                int row = byColumn ? k % kGridSide : k / kGridSide;
                add({ClampCoordinate(1LL * column * cw), ClampCoordinate(1LL * row * ch), cw, ch});
            }
            break;
        }
        case TransitionEffect::ShapePlus: {
            // Each quarter starts where its first frame puts it, so that it holds exactly the
            // old slide's pixels there.
            int cw = CoverCell(w, 2, p);
            int ch = CoverCell(h, 2, p);
            // The right and lower quarters start at the dimension less its half: a width of 9000
            // gives 4500.
            int right = RoundCoordinate(w - w / 2.0);
            int lower = RoundCoordinate(h - h / 2.0);
            add({0, 0, cw, ch});
            add({right, 0, cw, ch});
            add({0, lower, cw, ch});
            add({right, lower, cw, ch});
            break;
        }
        case TransitionEffect::ShapeBox:
        case TransitionEffect::WipeUp:
        case TransitionEffect::WipeLeft:
            // A single cover over the whole area, which CoverFrame then shrinks.
            add({0, 0, w, h});
            break;
        default:
            break;
    }
    return covers;
}

TransitionFrame TransitionTimeline::BaseFrame() const {
    TransitionFrame frame;
    // Every frame starts with the slide in place at full size and the front caption where the
    // setup puts it.
    frame.slideArea = {0, 0, setup_.area.width, setup_.area.height};
    frame.frontCaption = setup_.frontCaption;
    return frame;
}

TransitionFrame TransitionTimeline::EndFrame() const {
    TransitionFrame frame = BaseFrame();
    frame.finished = true;
    return frame;
}

TransitionFrame TransitionTimeline::FrameAt(double seconds) const {
    if (!(seconds < kTransitionSeconds))  // also NaN: never leave the slide half shown
        return EndFrame();
    // Negative times count as the start.
    seconds = std::max(seconds, 0.0);
    switch (FamilyOf(setup_.effect)) {
        case TransitionFamily::Cover:
            return CoverFrame(seconds);
        case TransitionFamily::Slide:
            return SlideFrame(seconds);
        case TransitionFamily::Reveal:
            return RevealFrame(seconds);
        case TransitionFamily::None:
            break;
    }
    // An effect in the None family goes straight to the end frame.
    return EndFrame();
}

TransitionFrame TransitionTimeline::CoverFrame(double seconds) const {
    const double g = Progress(seconds);
    // f is the share still to go: at a fifth of the time, g is 0.2 and f is 0.8.
    const double f = 1 - g;
    const int w = setup_.area.width;
    const int h = setup_.area.height;
    TransitionFrame frame = BaseFrame();
    // The covers are rebuilt from time zero on every call, so a frame needs no earlier call and
    // frames can be asked for in any order.
    std::vector<CoverBox> covers = InitialCovers();
    switch (setup_.effect) {
        case TransitionEffect::BlindsHorizontal:
        case TransitionEffect::WipeUp: {
            // The tops stay put while the heights shrink, so each strip withdraws upwards; a
            // 1815-twip strip halfway through is 907.5 before rounding. WipeUp's single cover
            // works the same way over the whole height.
            double height = covers.front().place.height * f;
            // Once a strip is down to kGoneTwips or less, the transition ends early with the end
            // frame.
            if (height <= kGoneTwips)
                return EndFrame();
            for (CoverBox& cover : covers)
                cover.place.height = RoundExtent(height);
            break;
        }
        case TransitionEffect::BlindsVertical: {
            double width = covers.front().place.width * f;
            if (width <= kGoneTwips)
                return EndFrame();
            for (CoverBox& cover : covers)
                cover.place.width = RoundExtent(width);
            break;
        }
        case TransitionEffect::WipeLeft:
            // There is no early end here: the cover narrows towards the left edge until the time
            // runs out.
            covers.front().place.width = RoundExtent(w * f);
            break;
        case TransitionEffect::BlocksRandom:
        case TransitionEffect::BlocksSShape:
        case TransitionEffect::BlocksSShapeReversed: {
            // Paced evenly over the half second: step i ends at (i + 1) / n of it.
            int steps = static_cast<int>(blockOrder_.size());
            // With 25 steps at g = 0.5, floor(12.5) gives 12 blocks gone; with the 17-step S
            // paths, 8 are gone.
            int done = std::min(steps, static_cast<int>(std::floor(g * steps)));
            // Finishing the last step ends the transition with the end frame.
            if (done >= steps)
                return EndFrame();
            std::array<bool, kBlocks> gone{};
            for (int i = 0; i < done; ++i)
                gone[blockOrder_[i]] = true;
            std::vector<CoverBox> standing;
            // The standing covers keep their grid order, whatever order the blocks leave in.
            for (int k = 0; k < kBlocks; ++k) {
                if (!gone[k])
                    standing.push_back(covers[k]);
            }
            covers = std::move(standing);
            break;
        }
        case TransitionEffect::CombAcross: {
            // Even strips keep their left edge and narrow, withdrawing to the left. Odd strips
            // keep their full width and slide right, so only their first width twips stay over the
            // area. Both kinds show the same visible share.
            int width = RoundExtent(w * f);
            if (width <= 0)
                return EndFrame();
            for (int i = 0; i < kStrips; ++i) {
                if (i % 2 == 0)
                    covers[i].place.width = width;
                else
                    covers[i].place.left = w - width;
            }
            break;
        }
        case TransitionEffect::CombDown: {
            int height = RoundExtent(h * f);
            if (height <= 0)
                return EndFrame();
            for (int i = 0; i < kStrips; ++i) {
                if (i % 2 == 0)
                    covers[i].place.height = height;
                else
                    covers[i].place.top = h - height;
            }
            break;
        }
        case TransitionEffect::ShapeBox: {
            // share is the box's part of each side, centred: at g = 0.25 the box starts a quarter
            // of the way in on each axis and spans half the width and half the height.
            double share = 1 - 2 * g;
            // The old slide closes towards the centre and is gone after a quarter second.
            if (share * w > 0 && share * h > 0) {
                covers.front().place = {RoundCoordinate(g * w), RoundCoordinate(g * h),
                                        RoundExtent(share * w), RoundExtent(share * h)};
            } else {
                // Past the midpoint the box would be empty or inverted, so no cover is left while
                // the frames run on to kTransitionSeconds.
                covers.clear();
            }
            break;
        }
        case TransitionEffect::ShapePlus: {
            // Each quarter is f times half the area and anchored to its own corner, so the four
            // shrink outwards and the opening between them grows as a cross; halfway through, each
            // is a quarter of the width and of the height.
            int bw = RoundExtent(f * w / 2);
            int bh = RoundExtent(f * h / 2);
            const std::array<Point, 4> corners = {Point{0, 0}, Point{w - bw, 0}, Point{0, h - bh},
                                                  Point{w - bw, h - bh}};
            for (int i = 0; i < 4; ++i)
                covers[i].place = {corners[i].x, corners[i].y, bw, bh};
            break;
        }
        default:
            break;
    }
    frame.covers = std::move(covers);
    return frame;
}

TransitionFrame TransitionTimeline::SlideFrame(double seconds) const {
    const double remaining = 1 - Progress(seconds);
    SlideStart start = SlideStartOf(setup_.effect);
    TransitionFrame frame = BaseFrame();
    // For example, SlideLeft over a width of 9000 twips with half the time left puts the slide
    // area's left edge at 4500, and it reaches 0 at the end.
    int dx = RoundCoordinate(double(start.columns) * setup_.area.width * remaining);
    int dy = RoundCoordinate(double(start.rows) * setup_.area.height * remaining);
    frame.slideArea.left = dx;
    frame.slideArea.top = dy;
    // The front caption travels with its slide.
    if (frame.frontCaption) {
        // The sums are widened to 64 bits and clamped, so a large offset cannot overflow the
        // caption's coordinate.
        frame.frontCaption->left = ClampCoordinate(1LL * frame.frontCaption->left + dx);
        frame.frontCaption->top = ClampCoordinate(1LL * frame.frontCaption->top + dy);
    }
    return frame;
}

TransitionFrame TransitionTimeline::RevealFrame(double seconds) const {
    const double g = Progress(seconds);
    TransitionFrame frame = BaseFrame();
    switch (setup_.effect) {
        case TransitionEffect::Slideshow:
            // The whole Slideshow effect is a blank pause: the old slide is cleared, and nothing
            // of the new slide or its captions shows until the end frame.
            frame.oldSlideCleared = true;
            frame.slideVisible = false;
            frame.captionsHidden = true;
            frame.frontCaption.reset();
            break;
        case TransitionEffect::WipeDown: {
            // The slide area grows from the top: 9000 twips at g = 0.5 shows 4500.
            frame.slideArea.height = RoundExtent(setup_.area.height * g);
            if (frame.frontCaption) {
                Rect& caption = *frame.frontCaption;
                // The caption is cut to the part above the shown slide's bottom edge, and dropped
                // when it starts at or below that edge; at that point, a caption at top 4000 that
                // is 1000 high shows 500 twips.
                long long shown = 1LL * frame.slideArea.height - caption.top;
                if (shown <= 0)
                    frame.frontCaption.reset();
                else
                    caption.height = static_cast<int>(std::min<long long>(shown, caption.height));
            }
            break;
        }
        case TransitionEffect::WipeRight: {
            // Works like WipeDown along the width: the slide grows from the left, and the caption
            // is cut at the slide's right edge.
            frame.slideArea.width = RoundExtent(setup_.area.width * g);
            if (frame.frontCaption) {
                Rect& caption = *frame.frontCaption;
                long long shown = 1LL * frame.slideArea.width - caption.left;
                if (shown <= 0)
                    frame.frontCaption.reset();
                else
                    caption.width = static_cast<int>(std::min<long long>(shown, caption.width));
            }
            break;
        }
        default:
            break;
    }
    return frame;
}

}  // namespace tess::render
