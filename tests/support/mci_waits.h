// Waiting for a song on the real media-control routine, with a bound.
#pragma once

#include <chrono>
#include <thread>

#include "common/mci.h"

namespace tess {

inline constexpr const char* kFakeSink = "fakesink sync=true";

// Polls as the music step does until the position equals the length; false at the deadline.
inline bool WaitForEnd(Mci& mci, int alias, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (mci.Send(mciPosition, "", alias) == mci.Send(mciLength, "", alias))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

inline void Pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace tess
