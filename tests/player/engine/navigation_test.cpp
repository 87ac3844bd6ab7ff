/*
 * Drives navigation in slideshow mode. Next and Previous presses move a pending slide that wraps
 * at both ends, the bar shows where it is going, and the pending slide is shown at the full tick
 * after the release. Holding a button moves on without loading media, pause stops timed changes
 * but not navigation, and with no slides presses do nothing.
 */
#include <gtest/gtest.h>

#include "tests/player/engine/engine_fakes.h"

namespace tess::testing {
namespace {

EngineRig& SlideshowOf(EngineRig& rig, int slides) {
    rig.Mode.Slideshow = true;
    rig.AddSlides(slides, "6");
    rig.Start();
    rig.Run(0.1);  // slide 0 is shown
    return rig;
}

struct NavigationCase {
    int From;
    int Presses;  // + Next, - Previous
    // The slide index expected as pending after the presses.
    int Pending;
};

TEST(Navigation, WrapsAroundBothEndsAndCountsFromThePendingSlide) {
    // Five slides. For example, {3, +3, 1} goes 3, 4, 0, 1 and {1, -3, 3} goes 1, 0, 4, 3.
    const NavigationCase cases[] = {
        {0, -1, 4}, {0, +1, 1}, {4, +1, 0}, {3, +3, 1}, {1, -3, 3}, {2, +2, 4},
    };
    for (const auto& c : cases) {
        EngineRig rig;
        SlideshowOf(rig, 5);
        // Reaching From takes presses, a release and a full tick, so counting starts from a shown
        // slide rather than a pending one.
        if (c.From != 0) {
            for (int i = 0; i < c.From; ++i)
                rig.Engine->PressNext();
            rig.Engine->ReleaseNavigation();
            rig.Run(1);
            ASSERT_EQ(rig.Engine->CurrentSlide(), c.From);
        }
        for (int i = 0; i < std::abs(c.Presses); ++i)
            c.Presses > 0 ? rig.Engine->PressNext() : rig.Engine->PressPrevious();
        EXPECT_EQ(rig.Engine->PendingSlide(), c.Pending) << c.From << " " << c.Presses;
        // The slides line counts from 1 while the pending index counts from 0, and the songs line
        // carries the pending slide's name.
        EXPECT_EQ(rig.View.Lines[barSlidesLine],
                  "Going to slide: " + std::to_string(c.Pending + 1));
        EXPECT_EQ(rig.View.Lines[barSongsLine], "Name: s" + std::to_string(c.Pending) + ".jpg");
    }
}

// Next then Previous within one tick shows the clip slide again: from its files while they are
// there, after a new copy when they went.
TEST(Navigation, ASlideShownAgainIsCopiedAgainWhenItsFilesWent) {
    for (bool lost : {false, true}) {
        EngineRig rig;
        rig.Mode.Slideshow = true;
        rig.AddSlides(3, "6", ".avi");
        rig.Start();
        rig.Run(0.1);
        ASSERT_EQ(rig.Media.SlideLoads, std::vector<int>{0});
        // LostSlides makes slide 0's extracted files disappear, so showing it again needs a second
        // extraction.
        if (lost)
            rig.Media.LostSlides = {0};
        rig.Engine->PressNext();
        rig.Engine->PressPrevious();
        rig.Engine->ReleaseNavigation();
        rig.Run(1);
        const std::vector<int> loads = lost ? std::vector<int>{0, 0} : std::vector<int>{0};
        EXPECT_EQ(rig.Media.SlideLoads, loads);
        // Either way the view loads s0.avi a second time, and nothing counts as a failure.
        EXPECT_EQ(rig.View.LoadsOf("tmp/s0.avi"), 2) << lost;
        EXPECT_EQ(rig.Engine->Failures().FailedSlides, 0);
    }
}

TEST(Navigation, ArrowKeysPressAndReleaseTheButtons) {
    // With three slides, Left and Up act as Previous (0 to 2), and Right and Down act as Next (0
    // to 1).
    const std::pair<int, int> keys[] = {{keyLeft, 2}, {keyUp, 2}, {keyRight, 1}, {keyDown, 1}};
    for (auto [key, pending] : keys) {
        EngineRig rig;
        SlideshowOf(rig, 3);
        rig.Engine->KeyDown(key);
        EXPECT_TRUE(rig.Engine->NavigationHeld());
        EXPECT_EQ(rig.Engine->PendingSlide(), pending) << key;
        rig.Engine->KeyUp(key);
        EXPECT_FALSE(rig.Engine->NavigationHeld());
        // In a slideshow an arrow key navigates and does not stop the show.
        EXPECT_FALSE(rig.Engine->Stopping());
    }
}

TEST(Navigation, AReleasedPressShowsThePendingSlideAtTheNextFullTick) {
    EngineRig rig;
    SlideshowOf(rig, 5);
    rig.Engine->PressNext();
    rig.Engine->PressNext();
    rig.Engine->ReleaseNavigation();
    rig.Run(1);
    EXPECT_EQ(rig.ShownSlides(), (std::vector<int>{0, 2}));
    EXPECT_EQ(rig.View.LoadedFiles.back(), "tmp/s2.jpg");
    EXPECT_EQ(rig.View.Lines[barStatusLine], "Slide: 3 of 5");
    // Showing the pending slide clears it.
    EXPECT_EQ(rig.Engine->PendingSlide(), kNoPendingSlide);
}

TEST(Navigation, HoldingNextMovesOnWithoutLoadingAndShowsWhereItLands) {
    EngineRig rig;
    SlideshowOf(rig, 5);
    const size_t hostLoads = rig.View.LoadedFiles.size();
    for (int tick = 0; tick < 3; ++tick) {
        // A press on every tick with no release models a held key; each full tick moves the
        // current slide on by one.
        rig.Engine->PressNext();  // the key repeats while held
        rig.Run(1);
    }
    EXPECT_EQ(rig.Engine->CurrentSlide(), 3);
    EXPECT_EQ(rig.View.LoadedFiles.size(), hostLoads) << "no host loads while held";
    EXPECT_EQ(rig.View.Transitions.back(), true) << "transitions skipped while held";
    EXPECT_EQ(rig.View.LoadsOf("tmp/s3.jpg"), 0);

    rig.Engine->ReleaseNavigation();
    rig.Run(1);
    // After the release, the slide it landed on, slide 3, is loaded once.
    EXPECT_EQ(rig.View.LoadsOf("tmp/s3.jpg"), 1) << "the slide it landed on is shown";
    EXPECT_EQ(rig.View.Transitions.back(), false);
    EXPECT_EQ(rig.Engine->CurrentSlide(), 3);
}

TEST(Navigation, PauseFreezesTheShowButNextStillShowsThePendingSlide) {
    EngineRig rig;
    SlideshowOf(rig, 4);
    rig.Engine->PressPause();
    rig.Run(20);
    EXPECT_EQ(rig.ShownSlides(), std::vector<int>{0});

    rig.Engine->PressNext();
    rig.Engine->ReleaseNavigation();
    rig.Run(1);
    EXPECT_EQ(rig.ShownSlides(), (std::vector<int>{0, 1}));
    rig.Run(20);
    EXPECT_EQ(rig.ShownSlides().size(), 2u) << "still paused";

    rig.Engine->PressPlay();
    rig.Run(1);
    // Play resumes from slide 1, so the next timed change shows slide 2.
    EXPECT_EQ(rig.ShownSlides(), (std::vector<int>{0, 1, 2}));
}

TEST(Navigation, WithoutSlidesAPressChangesNothing) {
    EngineRig rig;
    rig.Mode.Slideshow = true;
    rig.AddSongs(1);
    rig.Start();
    rig.Engine->PressNext();
    rig.Engine->PressPrevious();
    rig.Run(2);
    EXPECT_EQ(rig.Engine->PendingSlide(), kNoPendingSlide);
    EXPECT_EQ(rig.View.Lines[barSlidesLine], "No slides");
    EXPECT_TRUE(rig.View.LoadedFiles.empty());
}

}  // namespace
}  // namespace tess::testing
