#include "player/render/flash/flash_playhead.h"

#include <algorithm>
#include <cmath>

namespace tess::render {

namespace {

// The header's 8.8 rate cannot go below 1/256; a rate of 0 is read as that too, so that
// every movie has a finite frame time.
constexpr double kSlowestRate = 1.0 / 256.0;

}  // namespace

void FlashPlayhead::Start(const FlashMovieFacts& facts, bool playOnce, double now) {
    facts_ = facts;
    facts_.frameCount = std::max(facts.frameCount, 1);
    facts_.frameRate = std::max(facts.frameRate, kSlowestRate);
    playOnce_ = playOnce;
    started_ = true;
    startedAt_ = now;
    pausedAt_ = -1;
    heldSeconds_ = 0;
}

void FlashPlayhead::Pause(double now) {
    if (started_ && pausedAt_ < 0)
        pausedAt_ = now;
}

void FlashPlayhead::Resume(double now) {
    if (started_ && pausedAt_ >= 0) {
        heldSeconds_ += std::max(0.0, now - pausedAt_);
        pausedAt_ = -1;
    }
}

double FlashPlayhead::SecondsPerFrame() const {
    return 1.0 / facts_.frameRate;
}

double FlashPlayhead::Played(double now) const {
    if (!started_)
        return 0;
    const double until = pausedAt_ >= 0 ? pausedAt_ : now;
    return std::max(0.0, until - startedAt_ - heldSeconds_);
}

double FlashPlayhead::PassSeconds() const {
    return started_ ? facts_.frameCount * SecondsPerFrame() : 0;
}

int FlashPlayhead::FrameNum(double now) const {
    if (!started_)
        return 0;
    // A hair over, so that sums of held times that land on a frame's start count it.
    const double frames = std::floor(Played(now) * facts_.frameRate + 1e-9);
    const double last = facts_.frameCount - 1;
    if (playOnce_)
        return static_cast<int>(std::min(frames, last));
    return static_cast<int>(std::fmod(frames, static_cast<double>(facts_.frameCount)));
}

double FlashPlayhead::SecondsToLastFrame(double now) const {
    if (!started_)
        return 0;
    const double lastShown = (facts_.frameCount - 1) * SecondsPerFrame();
    return std::max(0.0, lastShown - Played(now));
}

bool FlashPlayhead::AtEnd(double now) const {
    if (!started_)
        return false;
    if (facts_.frameCount <= 1)
        return Played(now) >= SecondsPerFrame();
    const int frame = FrameNum(now);
    return frame > 0 && frame == facts_.frameCount - 1;
}

}  // namespace tess::render
