// Where a Flash movie is: the web runtime plays movies but reports neither the current frame
// nor their end, so the frame is counted from the movie's frame rate and the time it has played.
// Standard C++ only.
#pragma once

namespace tess::render {

struct FlashMovieFacts {
    int width = 0;  // stage, pixels
    int height = 0;
    double frameRate = 0;  // frames a second, as the movie's header says
    int frameCount = 0;
};

// A pass no movie should claim: a slide that waits for its end would never end.
inline constexpr double kLongestFlashPassSeconds = 24.0 * 3600.0;

class FlashPlayhead {
  public:
    // The movie's first frame is shown at `now` (seconds).
    void Start(const FlashMovieFacts& facts, bool playOnce, double now);
    void Clear() { *this = FlashPlayhead(); }
    void Pause(double now);
    void Resume(double now);

    bool Started() const { return started_; }
    // The frame now shown, from 0: it wraps when the movie loops and stays on the last frame
    // once a movie that plays once got there.
    int FrameNum(double now) const;
    int TotalFrames() const { return facts_.frameCount; }
    // One pass through every frame, seconds.
    double PassSeconds() const;
    // Seconds of play until the last frame shows (0 once it does): a movie that plays once
    // is held there, as the runtime would loop it.
    double SecondsToLastFrame(double now) const;
    // The end test: the last frame shows (it stays there when the movie plays once). A movie
    // of one frame ends once its frame has been shown for one frame's time.
    bool AtEnd(double now) const;

  private:
    double Played(double now) const;
    double SecondsPerFrame() const;

    FlashMovieFacts facts_;
    bool playOnce_ = false;
    bool started_ = false;
    double startedAt_ = 0;
    double pausedAt_ = -1;  // while held
    double heldSeconds_ = 0;
};

}  // namespace tess::render
