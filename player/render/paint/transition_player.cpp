/*
 * Plays a slide transition by asking a TransitionTimeline, built in twips, for the frame at the
 * elapsed time and converting that frame to pixels. It paints the old slide, the new slide, the
 * front caption and the covers in that order. Time comes from an injected clock or the steady
 * clock. Once a painted frame reports finished, its time is stored and every later frame is the
 * timeline's end frame, so painting stops depending on the clock.
 */
#include "player/render/paint/transition_player.h"

#include <chrono>

namespace tess::render {

namespace {

QRect ToQRect(const Rect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

}  // namespace

MonotonicSeconds SteadyClock() {
    return [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

namespace {

TransitionSetup SetupFor(TransitionEffect effect, const QImage& newSlide, double twipsPerPixel,
                         const std::optional<QRect>& frontCaption) {
    TransitionSetup setup;
    setup.effect = effect;
    // A non-positive scale falls back to 15 twips a pixel; the constructor applies the same
    // fallback, so both conversions agree.
    setup.twipsPerPixel = twipsPerPixel > 0 ? twipsPerPixel : 15;
    const double p = setup.twipsPerPixel;
    // At 15 twips a pixel, an 800 by 600 slide is 12000 by 9000 twips.
    setup.area = {RoundExtent(newSlide.width() * p), RoundExtent(newSlide.height() * p)};
    if (frontCaption) {
        setup.frontCaption =
            Rect{RoundCoordinate(frontCaption->x() * p), RoundCoordinate(frontCaption->y() * p),
                 RoundExtent(frontCaption->width() * p), RoundExtent(frontCaption->height() * p)};
    }
    return setup;
}

}  // namespace

TransitionPlayer::TransitionPlayer(TransitionEffect effect, QImage oldSlide, QImage newSlide,
                                   double twipsPerPixel, std::optional<QRect> frontCaption,
                                   const UniformRandom& random, MonotonicSeconds clock)
    : oldSlide_(std::move(oldSlide)),
      newSlide_(std::move(newSlide)),
      twipsPerPixel_(twipsPerPixel > 0 ? twipsPerPixel : 15),
      timeline_(SetupFor(effect, newSlide_, twipsPerPixel, frontCaption), random),
      clock_(clock ? std::move(clock) : SteadyClock()),
      startSeconds_(clock_()) {}

void TransitionPlayer::SetFrontCaptionPicture(QImage picture, QRegion shape) {
    captionPicture_ = std::move(picture);
    captionShape_ = std::move(shape);
}

double TransitionPlayer::Elapsed() const {
    return clock_() - startSeconds_;
}

TransitionFrame TransitionPlayer::ToPixels(TransitionFrame frame) const {
    const double p = twipsPerPixel_;
    auto convert = [p](const Rect& rect) {
        return Rect{RoundCoordinate(rect.left / p), RoundCoordinate(rect.top / p),
                    RoundExtent(rect.width / p), RoundExtent(rect.height / p)};
    };
    for (CoverBox& cover : frame.covers) {
        cover.place = convert(cover.place);
        // Cover sources are points and are converted the same way.
        cover.source = {RoundCoordinate(cover.source.x / p), RoundCoordinate(cover.source.y / p)};
    }
    frame.slideArea = convert(frame.slideArea);
    if (frame.frontCaption)
        frame.frontCaption = convert(*frame.frontCaption);
    // The last frame shows the whole new slide, whatever the rounding of the converted area.
    if (frame.finished)
        frame.slideArea = {0, 0, newSlide_.width(), newSlide_.height()};
    return frame;
}

TransitionFrame TransitionPlayer::CurrentFrame() const {
    // After a skip, or once a finished frame has been painted, the end frame is returned whatever
    // the clock says.
    if (skipped_ || endSeconds_)
        return ToPixels(timeline_.EndFrame());
    return ToPixels(timeline_.FrameAt(Elapsed()));
}

bool TransitionPlayer::Finished() const {
    // Builds and converts a whole frame only to read its flag.
    return CurrentFrame().finished;
}

bool TransitionPlayer::PaintFrame(QPainter& painter) {
    TransitionFrame frame = CurrentFrame();
    const QRect whole(QPoint(0, 0), newSlide_.size());
    painter.save();
    // Nothing is painted outside the new slide's size.
    painter.setClipRect(whole);
    if (frame.oldSlideCleared)
        painter.fillRect(whole, Qt::black);
    else
        painter.drawImage(QPoint(0, 0), oldSlide_);
    if (frame.slideVisible) {
        QRect slide = ToQRect(frame.slideArea);
        painter.save();
        painter.setClipRect(slide & whole);
        // The new slide is placed with its corner at the slide area's corner and cut to that area,
        // so it can move in as well as be revealed.
        painter.drawImage(slide.topLeft(), newSlide_);
        painter.restore();
    }
    if (frame.frontCaption && !frame.captionsHidden && !captionPicture_.isNull()) {
        QRect caption = ToQRect(*frame.frontCaption);
        QRegion clip(caption & whole);
        if (!captionShape_.isEmpty())
            clip &= captionShape_.translated(caption.topLeft());
        painter.save();
        painter.setClipRegion(clip);
        painter.drawImage(caption.topLeft(), captionPicture_);
        painter.restore();
    }
    // Covers carry the old slide's pixels from where they were first placed.
    for (const CoverBox& cover : frame.covers) {
        QRect place = ToQRect(cover.place);
        QRect source =
            QRect(QPoint(cover.source.x, cover.source.y), place.size()) & oldSlide_.rect();
        if (source.isEmpty())
            continue;
        // This offset maps old-slide coordinates to the cover's place: a cover from (100, 0)
        // placed at (150, 0), sized 50 by 40, shows the old pixels at x 100 to 149 at x 150 to
        // 199.
        QPoint offset(place.x() - cover.source.x, place.y() - cover.source.y);
        painter.drawImage(source.topLeft() + offset, oldSlide_, source);
    }
    painter.restore();
    ++framesDrawn_;
    // The end time is taken the first time a finished frame is painted, and Trace reports it from
    // then on.
    if (frame.finished && !endSeconds_)
        endSeconds_ = Elapsed();
    return frame.finished;
}

QImage TransitionPlayer::RenderFrame() {
    QImage frame(newSlide_.size(), QImage::Format_RGB32);
    // Black shows under anything PaintFrame leaves uncovered.
    frame.fill(Qt::black);
    QPainter painter(&frame);
    PaintFrame(painter);
    return frame;
}

TransitionTrace TransitionPlayer::Trace() const {
    double seconds = endSeconds_ ? *endSeconds_ : Elapsed();
    // Seconds become milliseconds: 0.75 s is reported as 750.
    return {std::string(TransitionName(timeline_.Effect())), framesDrawn_, seconds * 1000.0};
}

}  // namespace tess::render
