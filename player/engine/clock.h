// The system timer the show runs on: seconds since local midnight, restarting at 0 after 86400.
// Every comparison of two readings treats a current time earlier than the stored one as the
// restart at midnight and acts at once.
#pragma once

namespace tess {

inline constexpr double kSecondsPerDay = 86400;

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since local midnight, in [0, 86400), with sub-second precision.
    virtual double Now() const = 0;
};

// The wall clock of this machine in local time.
class SystemClock final : public Clock {
  public:
    double Now() const override;
};

// Seconds from `then` to `now`, counting a reading earlier than `then` as one on the next day.
inline double SecondsSince(double now, double then) {
    return now >= then ? now - then : now + kSecondsPerDay - then;
}

}  // namespace tess
