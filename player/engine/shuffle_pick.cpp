/*
 * Draws shuffle picks from the indexes still to come in a pass, refilling them when a pass is used
 * up, and writes such a list out as text.
 */
#include "player/engine/shuffle_pick.h"

#include <cmath>

namespace tess {

int ShufflePick(std::vector<int>& remaining, int count, RandomSource& random) {
    if (remaining.empty()) {
        remaining.reserve(count);
        for (int index = 0; index < count; ++index)
            remaining.push_back(index);
    }
    const int entries = static_cast<int>(remaining.size());
    // Rounded half to even on purpose: this is what gives the ends their half weight.
    double scaled = std::nearbyint(random.NextUnit() * (entries - 1));
    int at = static_cast<int>(scaled);
    // Clamped so that a NextUnit outside [0, 1) cannot index past the list.
    if (at < 0)
        at = 0;
    if (at > entries - 1)
        at = entries - 1;
    // With three entries r * 2 is rounded: r below about 0.25 takes entry 0, up to about 0.75
    // entry 1, and above that entry 2.
    int chosen = remaining[at];
    remaining.erase(remaining.begin() + at);
    return chosen;
}

std::string ShuffleListText(const std::vector<int>& remaining) {
    std::string text;
    for (int index : remaining) {
        text += std::to_string(index);
        text += ',';
    }
    return text;
}

}  // namespace tess
