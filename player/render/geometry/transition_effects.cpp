/*
 * Maps effect names to TransitionEffect values by their list index, sorts each effect into a
 * drawing family, and resolves "Random" to one real effect. TransitionGate holds the running and
 * skip flags that Begin and End share. While running, every Begin is ignored until End clears both
 * flags.
 */
#include "player/render/geometry/transition_effects.h"

#include "common/records.h"
#include "common/text.h"

namespace tess::render {

namespace {

// "None (default)" and "Random" are not effects of their own.
constexpr int kFirstRealEffect = 2;
// 24 entries less None and Random leave 22 real effects; 21 is the highest offset drawn above
// index 2, so the pick lands on 2 to 23.
constexpr int kRealEffectSpan = kTransitionEffectCount - 3;  // indices 0..21 above the first

}  // namespace

TransitionEffect TransitionEffectOf(std::string_view name) {
    for (int index = 0; index < kTransitionEffectCount; ++index) {
        // The first case-insensitive match wins; with no match the result is None.
        if (EqualsNoCase(name, kTransitionNames[index]))
            return static_cast<TransitionEffect>(index);
    }
    return TransitionEffect::None;
}

std::string_view TransitionName(TransitionEffect effect) {
    int index = static_cast<int>(effect);
    // Out-of-range values fall back to the first name in the list.
    if (index < 0 || index >= kTransitionEffectCount)
        return kTransitionNames[0];
    return kTransitionNames[index];
}

TransitionFamily FamilyOf(TransitionEffect effect) {
    switch (effect) {
        case TransitionEffect::None:
        case TransitionEffect::Random:
            return TransitionFamily::None;
        case TransitionEffect::SlideDown:
        case TransitionEffect::SlideDownLeft:
        case TransitionEffect::SlideDownRight:
        case TransitionEffect::SlideLeft:
        case TransitionEffect::SlideRight:
        case TransitionEffect::SlideUp:
        case TransitionEffect::SlideUpLeft:
        case TransitionEffect::SlideUpRight:
            return TransitionFamily::Slide;
        case TransitionEffect::Slideshow:
        case TransitionEffect::WipeDown:
        case TransitionEffect::WipeRight:
            return TransitionFamily::Reveal;
        // The remaining effects (blinds, blocks, combs, shapes, WipeLeft and WipeUp) lay pieces of
        // the old slide over the new one.
        default:
            return TransitionFamily::Cover;
    }
}

TransitionEffect PickRandomEffect(const UniformRandom& random) {
    return static_cast<TransitionEffect>(kFirstRealEffect +
                                         DrawRoundedUpTo(random, kRealEffectSpan));
}

TransitionEffect ResolveEffect(std::string_view name, const UniformRandom& random) {
    TransitionEffect effect = TransitionEffectOf(name);
    return effect == TransitionEffect::Random ? PickRandomEffect(random) : effect;
}

TransitionGate::Start TransitionGate::Begin(bool skip) {
    if (skip)
        skipRequested_ = true;
    if (running_)
        return Start::Ignored;
    // A skipped start never sets running_, and skipRequested_ stays set until End, so every Begin
    // until then also shows the slide at once.
    if (skipRequested_)
        return Start::ShowAtOnce;
    running_ = true;
    return Start::Run;
}

void TransitionGate::End() {
    running_ = false;
    skipRequested_ = false;
}

}  // namespace tess::render
