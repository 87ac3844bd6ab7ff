/*
 * Reads the real-time clock and converts it to local time, giving the seconds since local
 * midnight.
 */
#include "player/engine/clock.h"

#include <time.h>

namespace tess {

double SystemClock::Now() const {
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    tm local{};
    localtime_r(&wall.tv_sec, &local);
    // For example, 01:02:03.5 gives 3723.5.
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + wall.tv_nsec / 1e9;
}

}  // namespace tess
