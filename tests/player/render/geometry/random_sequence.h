// Injected random sources for the rendering tests: a fixed sequence (repeated), or a seeded
// engine for distributions.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "player/render/geometry/uniform_random.h"

namespace tess::render::testing {

inline UniformRandom Sequence(std::vector<double> values) {
    auto state = std::make_shared<std::pair<std::vector<double>, size_t>>(std::move(values), 0);
    return [state] {
        double value = state->first[state->second % state->first.size()];
        ++state->second;
        return value;
    };
}

inline UniformRandom Seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

}  // namespace tess::render::testing
