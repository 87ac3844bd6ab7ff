// What each transition effect shows at a given time since it began: the cover boxes of the old
// slide that still lie over the new one, the place and size of the slide area, and the front
// caption's place and clipping. Effects are timed by the clock, never by frames: the same
// half second on slow and fast machines. All rectangles are twips of the slide area.
#pragma once

#include <optional>
#include <vector>

#include "player/render/geometry/geometry_types.h"
#include "player/render/geometry/transition_effects.h"
#include "player/render/geometry/uniform_random.h"

namespace tess::render {

inline constexpr double kTransitionSeconds = 0.5;

// A piece of the old slide: shown at `place`, holding the old slide's pixels from `source`
// (its first place) onwards. A cover that moves carries its picture with it.
struct CoverBox {
    Rect place;
    Point source;
    bool operator==(const CoverBox&) const = default;
};

struct TransitionFrame {
    std::vector<CoverBox> covers;  // back to front
    Rect slideArea;                // where the new slide is; its picture starts at the top left
    bool slideVisible = true;
    bool oldSlideCleared = false;      // the window shows black instead of the old slide
    bool captionsHidden = false;       // both caption elements are hidden for the moment
    std::optional<Rect> frontCaption;  // place and size (cut at the bottom and right), or hidden
    bool finished = false;             // this is the end step: the new slide whole, no covers
};

struct TransitionSetup {
    TransitionEffect effect = TransitionEffect::None;  // Random is picked by the timeline
    Size area;                                         // the slide area, W x H
    double twipsPerPixel = 15;
    std::optional<Rect> frontCaption;  // the front caption's place and size, when there is one
};

class TransitionTimeline {
  public:
    // `random` picks the effect for "Random" and orders the blocks of "Blocks - random"; it is
    // not kept.
    TransitionTimeline(const TransitionSetup& setup, const UniformRandom& random);

    // The covers as they are set up, each copying the old slide at its place.
    std::vector<CoverBox> InitialCovers() const;
    // The state `seconds` after the animation began; at and after the end, EndFrame().
    TransitionFrame FrameAt(double seconds) const;
    // The end step, also after a skip or an error: the slide area at (0, 0) with the whole
    // area, visible, no covers, the front caption back at its place and size.
    TransitionFrame EndFrame() const;

    TransitionEffect Effect() const { return setup_.effect; }
    const std::vector<int>& BlockOrder() const { return blockOrder_; }

  private:
    TransitionFrame CoverFrame(double seconds) const;
    TransitionFrame SlideFrame(double seconds) const;
    TransitionFrame RevealFrame(double seconds) const;
    TransitionFrame BaseFrame() const;

    TransitionSetup setup_;
    std::vector<int> blockOrder_;  // for block effects: the order the blocks go away
};

// A strip or block of a dimension divided into `parts`: whole pixels, one more than an exact
// division, so that the covers always close the area.
int CoverCell(int dimension, int parts, double twipsPerPixel);

// The order of "Blocks - random": picks round(r x 24) until a block still shown comes up.
std::vector<int> RandomBlockOrder(const UniformRandom& random);
// The 17 steps of the S-shapes; the other eight blocks go at the end step.
const std::vector<int>& SShapeBlockOrder(bool reversed);

}  // namespace tess::render
