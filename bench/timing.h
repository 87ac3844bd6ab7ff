// Time keeping shared by the benchmark programs that measure repeated runs themselves.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace tess::bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The middle value; 0 for none.
inline double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace tess::bench
