// The random numbers of the shuffle picks. Seeded in one place (the window that builds the
// engine); tests inject a fixed sequence.
#pragma once

#include <cstdint>
#include <random>

namespace tess {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1).
    virtual double NextUnit() = 0;
};

class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    double NextUnit() override;

  private:
    std::mt19937 engine_;
    std::uniform_real_distribution<double> unit_{0.0, 1.0};
};

}  // namespace tess
