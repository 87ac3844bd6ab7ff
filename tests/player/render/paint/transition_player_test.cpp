/*
 * Drives TransitionPlayer, which blends an old and a new slide image for a chosen effect, timed by
 * a clock function passed in. The tests move a FakeClock by hand. They then call RenderFrame for
 * pixels or CurrentFrame for where the slide and front caption stand. They also read Finished and
 * Trace, and what Skip does to both.
 */
#include "player/render/paint/transition_player.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/offscreen_gui.h"

namespace tess::render {
namespace {

QImage Filled(QColor colour, int width = 200, int height = 100) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage Pattern(int width = 200, int height = 100) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 128));
    return image;
}

// A clock the test moves by hand.
struct FakeClock {
    // The time is shared through a pointer, so the function Clock hands out sees later At calls;
    // each player is built at 1000, so At(0.5) is half a second into the effect.
    std::shared_ptr<double> now = std::make_shared<double>(1000.0);
    MonotonicSeconds Clock() const {
        return [now = now] { return *now; };
    }
    void At(double seconds) { *now = 1000.0 + seconds; }
};

const QRgb kOld = qRgb(255, 0, 0);
const QRgb kNew = qRgb(0, 0, 255);

TEST(TransitionPlayer, EveryEffectEndsWithTheWholeNewSlide) {
    const QImage newSlide = Pattern();
    // Half a second must end every effect, with a caption rectangle and a fixed random value of
    // 0.37 given to each.
    for (int i = 0; i < kTransitionEffectCount; ++i) {
        auto effect = static_cast<TransitionEffect>(i);
        FakeClock clock;
        TransitionPlayer player(
            effect, Filled(Qt::red), newSlide, 15, QRect(20, 60, 50, 20), [] { return 0.37; },
            clock.Clock());
        clock.At(0.5);
        QImage frame = player.RenderFrame();
        EXPECT_EQ(frame, newSlide) << TransitionName(effect).data();
        EXPECT_TRUE(player.Finished());
    }
}

TEST(TransitionPlayer, MidWipeTheOldSlideStillCoversItsPart) {
    FakeClock clock;
    TransitionPlayer player(TransitionEffect::WipeLeft, Filled(Qt::red), Filled(Qt::blue), 15,
                            std::nullopt, {}, clock.Clock());
    clock.At(0.25);
    QImage frame = player.RenderFrame();
    // At 0.25 s, half of 0.5 s, the wipe has crossed half of the 200 pixels: columns 100 and on
    // show the new slide, 0 to 99 still the old.
    EXPECT_EQ(frame.pixel(99, 50), kOld);
    EXPECT_EQ(frame.pixel(100, 50), kNew);
    EXPECT_FALSE(player.Finished());
    clock.At(0.5);
    frame = player.RenderFrame();
    EXPECT_EQ(frame.pixel(0, 0), kNew);
    TransitionTrace trace = player.Trace();
    EXPECT_EQ(trace.name, "Wipe left");
    // Each RenderFrame call counts as one frame, and the time runs to the 0.5 s reading.
    EXPECT_EQ(trace.framesDrawn, 2);
    EXPECT_DOUBLE_EQ(trace.milliseconds, 500);
}

TEST(TransitionPlayer, CoversCarryTheOldSlidesPixelsFromWhereTheyWereFirstPlaced) {
    const QImage old = Pattern();
    FakeClock clock;
    // Strips of round(1500 / 5 / 15 + 1) = 21 pixels; a quarter second in, 10.5 pixels high.
    TransitionPlayer blinds(TransitionEffect::BlindsHorizontal, old, Filled(Qt::blue), 15,
                            std::nullopt, {}, clock.Clock());
    clock.At(0.25);
    QImage frame = blinds.RenderFrame();
    // Strip 1 spans y 21 to 41: y 24, 3 pixels in, lies within the old slide's 10.5 pixels, and y
    // 40, 19 pixels in, lies past them.
    EXPECT_EQ(frame.pixel(50, 24), old.pixel(50, 24));
    EXPECT_EQ(frame.pixel(50, 40), kNew);
    // Comb strip 1 slides out to the right with its picture: a quarter of the way at 1/8 s.
    FakeClock combClock;
    TransitionPlayer comb(TransitionEffect::CombAcross, old, Filled(Qt::blue), 15, std::nullopt, {},
                          combClock.Clock());
    combClock.At(0.125);
    frame = comb.RenderFrame();
    // A quarter of the 200-pixel width is 50, so old pixel (5, 24) is now at (55, 24), and x 10 of
    // that row is left to the new slide.
    EXPECT_EQ(frame.pixel(50 + 5, 24), old.pixel(5, 24));
    EXPECT_EQ(frame.pixel(10, 24), kNew);
    EXPECT_EQ(frame.pixel(10, 5), old.pixel(10, 5));  // strip 0 shrinks in place
}

TEST(TransitionPlayer, TheFrontCaptionTravelsWithASlideAndSkipEndsAtOnce) {
    FakeClock clock;
    TransitionPlayer player(TransitionEffect::SlideLeft, Filled(Qt::red), Filled(Qt::blue), 15,
                            QRect(20, 40, 30, 10), {}, clock.Clock());
    player.SetFrontCaptionPicture(Filled(Qt::green, 30, 10));
    clock.At(0.25);
    TransitionFrame frame = player.CurrentFrame();
    // At 0.25 s the new slide has come half way in from the right, to x 100, and the caption at
    // (20, 40) rides with it to (120, 40).
    EXPECT_EQ(frame.slideArea, (Rect{100, 0, 200, 100}));
    ASSERT_TRUE(frame.frontCaption);
    EXPECT_EQ(*frame.frontCaption, (Rect{120, 40, 30, 10}));
    QImage image = player.RenderFrame();
    EXPECT_EQ(image.pixel(50, 50), kOld);
    EXPECT_EQ(image.pixel(150, 60), kNew);
    EXPECT_EQ(image.pixel(125, 45), qRgb(0, 255, 0));
    player.Skip();
    QImage whole = player.RenderFrame();
    EXPECT_TRUE(player.Finished());
    EXPECT_EQ(whole.pixel(0, 0), kNew);
    // After Skip the frame is final and the caption is back in its own place, inside (20, 40, 30,
    // 10); the trace keeps the 250 ms at which the skip came.
    EXPECT_EQ(whole.pixel(25, 45), qRgb(0, 255, 0));
    EXPECT_NEAR(player.Trace().milliseconds, 250, 1e-9);
}

TEST(TransitionPlayer, SlideshowShowsBlackForHalfASecond) {
    FakeClock clock;
    TransitionPlayer player(TransitionEffect::Slideshow, Filled(Qt::red), Filled(Qt::blue), 15,
                            std::nullopt, {}, clock.Clock());
    clock.At(0.3);
    EXPECT_EQ(player.RenderFrame().pixel(100, 50), qRgb(0, 0, 0));
    clock.At(0.51);
    EXPECT_EQ(player.RenderFrame().pixel(100, 50), kNew);
}

}  // namespace
}  // namespace tess::render
