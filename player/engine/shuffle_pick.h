// The shuffle pick shared by slides and songs: every index once per pass, in random order.
#pragma once

#include <string>
#include <vector>

#include "player/engine/random_source.h"

namespace tess {

// Takes one index out of `remaining` (refilled with 0 .. count-1 when empty). The entry at
// r * (n - 1), rounded half to even, is taken, so the first and last entries of the list come up
// half as often as the others. `count` must be at least 1.
int ShufflePick(std::vector<int>& remaining, int count, RandomSource& random);

// The list as the system writes it: every index followed by ",".
std::string ShuffleListText(const std::vector<int>& remaining);

}  // namespace tess
