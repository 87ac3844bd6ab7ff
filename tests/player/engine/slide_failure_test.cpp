/*
 * Checks how the slide engine handles a slide shown again and slides that fail, using the
 * EngineRig fakes. AddSlides fills the slide table from a count, a time text and an optional
 * extension. Start begins the show, Run moves the rig's clock on by the given seconds, and
 * TickOnce runs a single tick. The assertions read what the fake view and media recorded, along
 * with the engine's failure counts.
 */
#include <gtest/gtest.h>

#include "tests/player/engine/engine_fakes.h"

namespace tess::testing {
namespace {

// One picture slide with a 2 s time is shown four times in 10 s. It is extracted and loaded once,
// each of the three later showings hides the slide area, and the transition runs at all four
// showings.
TEST(SameSlideAgain, AStillPictureOnlyRerunsItsTransition) {
    EngineRig rig;
    rig.AddSlides(1, "2");
    rig.Start();
    rig.Run(10);
    EXPECT_EQ(rig.ShownSlides().size(), 4u);
    EXPECT_EQ(rig.Media.SlideLoads, std::vector<int>{0});
    EXPECT_EQ(rig.View.LoadedFiles.size(), 1u);
    EXPECT_EQ(rig.View.SlideAreaHides, 3);
    EXPECT_EQ(rig.View.Transitions.size(), 4u);
}

// The clip slide is extracted once, but the view loads tmp/s0.avi at each of its four showings and
// never hides the slide area for it.
TEST(SameSlideAgain, AClipIsReloadedButNotExtractedAgain) {
    EngineRig rig;
    rig.AddSlides(1, "2", ".avi");
    rig.Start();
    rig.Run(10);
    EXPECT_EQ(rig.Media.SlideLoads, std::vector<int>{0});
    EXPECT_EQ(rig.View.LoadsOf("tmp/s0.avi"), 4);
    EXPECT_EQ(rig.View.SlideAreaHides, 0);
}

// With slide 1 of three unplayable, the shown order is 0, 2, 0, 2. Slide 1 is loaded once, counted
// once and marked F in its row, and later turns pass over it.
TEST(FailedSlides, AreCountedOnceAndSkippedWithoutLoadingAgain) {
    EngineRig rig;
    rig.AddSlides(3, "1");
    rig.View.Unplayable = {"s1.jpg"};
    rig.Start();
    rig.Run(12);
    std::vector<int> shown = rig.ShownSlides();
    ASSERT_GE(shown.size(), 5u);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], i % 2 == 0 ? 0 : 2) << i;
    EXPECT_EQ(rig.View.LoadsOf("tmp/s1.jpg"), 1);
    EXPECT_EQ(rig.Engine->Failures().FailedSlides, 1);
    EXPECT_EQ(rig.Tables.SlideTable[1][kSlideFailedMark], "F");
}

TEST(FailedSlides, AClipHostThatFailsLeavesTheSlideForThisShowingOnly) {
    // Even a slide that finishes its clip moves on: nothing plays that could finish.
    EngineRig rig;
    rig.AddSlides(2, "1");
    // A time of -1 asks slide 1 to wait for its clip, yet it still gives way after its failed
    // showing.
    rig.Tables.SlideTable[1][kSlideTime] = "-1";
    // NotShownOnce fails only the first showing of s1.jpg, so the slide gets no count and no mark.
    rig.View.NotShownOnce = {"s1.jpg"};
    rig.Start();
    rig.Run(8);
    EXPECT_EQ(rig.Engine->Failures().FailedSlides, 0);
    EXPECT_EQ(rig.Tables.SlideTable[1][kSlideFailedMark], "");
    EXPECT_GE(rig.View.LoadsOf("tmp/s1.jpg"), 2) << "the next showing tries again";
    EXPECT_GE(rig.View.LoadsOf("tmp/s0.jpg"), 2);
}

TEST(FailedSlides, AnExtractionFailureMarksTheSlideAndTheShowGoesOn) {
    EngineRig rig;
    rig.AddSlides(2, "1");
    rig.Media.BrokenSlides = {1};
    rig.Start();
    rig.Run(8);
    EXPECT_EQ(rig.Engine->Failures().FailedSlides, 1);
    EXPECT_EQ(rig.View.LoadsOf(""), 1) << "the host is told there is no media";
    // Slide 1's copy replaced slide 0's file, so slide 0 is extracted and loaded again.
    EXPECT_GE(rig.View.LoadsOf("tmp/s0.jpg"), 2);
    EXPECT_EQ(rig.Engine->CurrentSlide(), 0);
    EXPECT_EQ(rig.View.VisibleKind, kindPicture);
}

// When every slide fails, one tick keeps trying slides and yielding. The 500th yield presses
// Escape, which shows that input is taken while that tick is still running.
TEST(FailedSlides, WhenAllFailTheTickCyclesWithYieldsUntilTheShowStops) {
    EngineRig rig;
    rig.AddSlides(3, "6");
    rig.View.Unplayable = {"s0.jpg", "s1.jpg", "s2.jpg"};
    int yieldsLeft = 500;
    rig.OnYield = [&] {
        if (--yieldsLeft == 0)
            rig.Engine->KeyDown(keyEscape);
    };
    rig.Start();
    rig.TickOnce();
    EXPECT_TRUE(rig.Engine->Stopping()) << "input ran inside the cycling tick";
    EXPECT_EQ(rig.Engine->Failures().FailedSlides, 3);
    EXPECT_EQ(rig.View.LoadedFiles.size(), 3u) << "each slide was tried once";
    EXPECT_EQ(rig.View.Unloads, 0);
    // The view is unloaded on the tick after the stop request, not on the tick that received it.
    rig.TickOnce();
    EXPECT_EQ(rig.View.Unloads, 1);
}

}  // namespace
}  // namespace tess::testing
