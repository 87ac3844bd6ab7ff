/*
 * Turns the injected [0, 1) source into bounded integer picks and builds the clock-seeded
 * generator. Every pick goes through DrawUnit, so an empty function or a NaN counts as 0.
 */
#include "player/render/geometry/uniform_random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>

namespace tess::render {

UniformRandom ClockSeededRandom() {
    auto seed = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The engine sits behind a shared pointer, so copies of the returned function continue one
    // sequence instead of repeating it.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

namespace {

double DrawUnit(const UniformRandom& random) {
    double r = random ? random() : 0.0;
    return std::isnan(r) ? 0.0 : r;
}

}  // namespace

int DrawBelow(const UniformRandom& random, int count) {
    if (count <= 1)
        return 0;
    // With r = 1.0 and count 4, floor gives 4, which the clamp turns into 3.
    double scaled = std::floor(DrawUnit(random) * count);
    return static_cast<int>(std::clamp(scaled, 0.0, double(count - 1)));
}

int DrawRoundedUpTo(const UniformRandom& random, int last) {
    if (last <= 0)
        return 0;
    double scaled = std::nearbyint(DrawUnit(random) * last);
    return static_cast<int>(std::clamp(scaled, 0.0, double(last)));
}

}  // namespace tess::render
