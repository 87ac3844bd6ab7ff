// Plays one transition: given the old slide's picture, the new slide's and a clock, paints the
// frame for the time elapsed. The window drives it (a timer or a loop that lets events run) and
// moves its front caption element to the frame's caption rectangle; the editor preview can use
// it on any area. Timed by the clock, never by frames.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <functional>
#include <optional>
#include <string>

#include "player/render/geometry/transition_timeline.h"
#include "player/render/geometry/uniform_random.h"

namespace tess::render {

// A clock that never jumps back, in seconds.
using MonotonicSeconds = std::function<double()>;
MonotonicSeconds SteadyClock();

// For the `transition` trace line.
struct TransitionTrace {
    std::string name;  // the effect that ran ("Random" already picked)
    int framesDrawn = 0;
    double milliseconds = 0;
};

class TransitionPlayer {
  public:
    // Both pictures are the slide area's size in pixels; "Random" is picked here when not yet.
    // `frontCaption` is the front caption's place in pixels of the area, when the slide has one.
    TransitionPlayer(TransitionEffect effect, QImage oldSlide, QImage newSlide,
                     double twipsPerPixel, std::optional<QRect> frontCaption,
                     const UniformRandom& random, MonotonicSeconds clock = SteadyClock());

    // Optional: the front caption's picture and shape, so that painted frames show it too.
    void SetFrontCaptionPicture(QImage picture, QRegion shape = {});

    // The frame for the time now (the end frame once the effect is over or skipped), in
    // pixels of the area. Counts as a frame drawn only when painted.
    TransitionFrame CurrentFrame() const;
    // Paints the current frame with the painter's origin at the area's top-left corner.
    // Returns true when this was the end frame: the new slide whole.
    bool PaintFrame(QPainter& painter);
    QImage RenderFrame();

    // Ends the effect at its next frame.
    void Skip() { skipped_ = true; }
    bool Finished() const;
    TransitionTrace Trace() const;
    const TransitionTimeline& Timeline() const { return timeline_; }

  private:
    TransitionFrame ToPixels(TransitionFrame frame) const;
    double Elapsed() const;

    QImage oldSlide_;
    QImage newSlide_;
    double twipsPerPixel_;
    TransitionTimeline timeline_;
    MonotonicSeconds clock_;
    double startSeconds_;
    QImage captionPicture_;
    QRegion captionShape_;
    bool skipped_ = false;
    int framesDrawn_ = 0;
    std::optional<double> endSeconds_;
};

}  // namespace tess::render
