// Steps of the timer tick that fail are skipped and the tick goes on with its next step; only
// decoration and retries are wrapped this way, never the reading of the payload.
#pragma once

#include <utility>

namespace tess {

template <typename Step>
void RunIgnoringErrors(Step&& step) {
    try {
        std::forward<Step>(step)();
    } catch (...) {
    }
}

}  // namespace tess
