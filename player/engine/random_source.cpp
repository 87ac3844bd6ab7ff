#include "player/engine/random_source.h"

namespace tess {

double SeededRandom::NextUnit() {
    double value = unit_(engine_);
    // Some library versions can round up to exactly 1.
    return value < 1.0 ? value : 0.0;
}

}  // namespace tess
