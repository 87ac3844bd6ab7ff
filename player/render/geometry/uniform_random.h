// The random source of the rendering rules: a uniform number in [0, 1), injected so that tests
// can drive random places, directions, effects and block orders.
#pragma once

#include <functional>

namespace tess::render {

using UniformRandom = std::function<double()>;

// A generator seeded from the clock, for the player and the editor.
UniformRandom ClockSeededRandom();

// The integer part of count x r, kept within 0..count-1 even when a generator returns 1 or a
// value outside [0, 1).
int DrawBelow(const UniformRandom& random, int count);

// round(r x last) with halves to even, kept within 0..last: the pick of the effect and scroll
// lists, whose two ends come up half as often as the others.
int DrawRoundedUpTo(const UniformRandom& random, int last);

}  // namespace tess::render
