// The transition effect list, the "Random" pick, and the guard of `PlayTransition` against a
// second start while an effect runs.
#pragma once

#include <string_view>

#include "player/render/geometry/uniform_random.h"

namespace tess::render {

// In the order of the effect list (kTransitionNames).
enum class TransitionEffect : int {
    None = 0,
    Random,
    BlindsHorizontal,
    BlindsVertical,
    BlocksRandom,
    BlocksSShape,
    BlocksSShapeReversed,
    CombAcross,
    CombDown,
    ShapeBox,
    ShapePlus,
    SlideDown,
    SlideDownLeft,
    SlideDownRight,
    SlideLeft,
    SlideRight,
    SlideUp,
    SlideUpLeft,
    SlideUpRight,
    Slideshow,
    WipeDown,
    WipeLeft,
    WipeRight,
    WipeUp,
};

inline constexpr int kTransitionEffectCount = 24;

enum class TransitionFamily {
    None,    // the slide shows at once
    Cover,   // pieces of the old slide lie over the new one and go away
    Slide,   // the new slide moves in over the old one
    Reveal,  // the new slide grows, or the screen goes blank for a moment
};

// The effect of an `ExtraValue0` text, compared without regard to case. Empty text and names
// not in the list (from another version) mean no effect.
TransitionEffect TransitionEffectOf(std::string_view name);
std::string_view TransitionName(TransitionEffect effect);
TransitionFamily FamilyOf(TransitionEffect effect);

// "Random": index round(r x 21) + 2 with halves to even, so one of the 22 real effects, the
// first and last half as often as the others.
TransitionEffect PickRandomEffect(const UniformRandom& random);
// The effect that runs for a name: "Random" already picked.
TransitionEffect ResolveEffect(std::string_view name, const UniformRandom& random);

// The window's two flags: a transition is running, and a skip was requested.
class TransitionGate {
  public:
    enum class Start {
        Run,         // run the effect
        ShowAtOnce,  // skipped: go straight to the end step
        Ignored,     // an effect is already running (a skip was recorded for it)
    };
    Start Begin(bool skip);
    void RequestSkip() { skipRequested_ = true; }
    bool SkipRequested() const { return skipRequested_; }
    bool Running() const { return running_; }
    // The end step: clears both flags.
    void End();

  private:
    bool running_ = false;
    bool skipRequested_ = false;
};

}  // namespace tess::render
