/*
 * Checks when the engine changes slides. A slide is replaced at the first full tick after its time
 * has run out, and full ticks come about once a second. The file also covers clips that hold a
 * slide until they finish, and the restart of timing at midnight. Start with no argument puts the
 * first showing near 1000 s on the rig's clock.
 */
#include <gtest/gtest.h>

#include "tests/player/engine/engine_fakes.h"

namespace tess::testing {
namespace {

// Holds a slide time text and the window the gap between two changes must fall in.
struct TimingCase {
    const char* Time;
    double MinGap;  // seconds between two slides, exclusive
    double MaxGap;  // inclusive
};

class SlideTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(SlideTiming, ChangesAfterItsTimeAtTheNextFullTick) {
    EngineRig rig;
    rig.AddSlides(3, GetParam().Time);
    rig.Start();
    rig.Run(30);
    ASSERT_GE(rig.ShownLog.size(), 4u);
    EXPECT_EQ(rig.ShownLog[0].Slide, 0);
    EXPECT_LE(rig.ShownLog[0].At - 1000, 1.0) << "the first full tick shows slide 0";
    // A 6 s time gives gaps in (6, 7] because a change waits for the next full tick after its
    // time. The slides cycle 0, 1, 2.
    for (size_t i = 1; i < rig.ShownLog.size(); ++i) {
        double gap = rig.ShownLog[i].At - rig.ShownLog[i - 1].At;
        EXPECT_GT(gap, GetParam().MinGap) << "change " << i;
        EXPECT_LE(gap, GetParam().MaxGap + 1e-6) << "change " << i;
        EXPECT_EQ(rig.ShownLog[i].Slide, static_cast<int>(i % 3));
    }
}

// An empty time behaves like "6", blanks around " 2.5 " are ignored, and "0" changes the slide at
// every full tick.
INSTANTIATE_TEST_SUITE_P(Times, SlideTiming,
                         ::testing::Values(TimingCase{"6", 6.0, 7.0}, TimingCase{"", 6.0, 7.0},
                                           TimingCase{" 2.5 ", 2.5, 3.5},
                                           TimingCase{"0", 0.0, 1.0}));

TEST(SlideTiming, FinishClipWaitsForTheClipInAShowOfSeveralSlides) {
    EngineRig rig;
    rig.AddSlides(3, "-1", ".avi");
    rig.Start();
    rig.Run(30);
    EXPECT_EQ(rig.ShownSlides(), std::vector<int>{0});
    // The engine rewrites the -1 in the table as a very large time, so the slide waits only for
    // the clip.
    EXPECT_EQ(rig.Tables.SlideTable[0][kSlideTime], "1000000000");

    rig.Engine->NoteClipFinished();
    rig.Run(1.0);
    EXPECT_EQ(rig.ShownSlides(), (std::vector<int>{0, 1}));
    // Reading the change clears the clip-finished flag again.
    EXPECT_FALSE(rig.Engine->ClipFinished());
}

TEST(SlideTiming, AFlashClipThatEndsIsFoundByPolling) {
    EngineRig rig;
    rig.AddSlides(2, "-1", ".swf");
    rig.Start();
    rig.Run(5);
    // No finish notice is sent here, so the change must come from the engine polling the view.
    rig.View.FlashEnded = true;
    rig.Run(1.0);
    EXPECT_EQ(rig.ShownSlides(), (std::vector<int>{0, 1}));
}

TEST(SlideTiming, OneFinishClipSlideStaysWhenItsClipEnds) {
    EngineRig rig;
    rig.AddSlides(1, "-1", ".avi");
    rig.Start();
    rig.Run(2);
    rig.Engine->NoteClipFinished();
    rig.Run(10);
    // With a single slide there is nothing to change to, so the finished clip leaves slide 0 where
    // it is.
    EXPECT_EQ(rig.ShownSlides(), std::vector<int>{0});
}

// Slide 0 appears about 3 s before midnight. The clock wraps to near 0, slide 1 appears at once,
// and the 6 s count restarts from that change: the third showing needs 5.5 s plus another 1.5 s.
TEST(SlideTiming, TheMidnightRestartChangesTheSlideAtOnce) {
    EngineRig rig;
    rig.AddSlides(3, "6");
    rig.Start(kSecondsPerDay - 3.05);  // slide 0 appears about 3 s before midnight
    rig.Run(2.5);
    ASSERT_EQ(rig.ShownSlides(), std::vector<int>{0});
    rig.Run(1.0);  // crosses midnight
    ASSERT_EQ(rig.ShownSlides(), (std::vector<int>{0, 1}));
    EXPECT_LT(rig.ShownLog[1].At, 1.0) << "at the first tick after midnight";
    rig.Run(5.5);
    EXPECT_EQ(rig.ShownSlides().size(), 2u) << "then the normal 6 s again";
    rig.Run(1.5);
    EXPECT_EQ(rig.ShownSlides().size(), 3u);
}

TEST(SlideTiming, FullTicksComeAboutOnceASecond) {
    EngineRig rig;
    rig.AddSlides(2, "6");
    rig.Start();
    rig.Run(0.1);
    const double first = rig.Engine->LastPollAt();
    EXPECT_NEAR(first, 1000.1, 1e-9) << "the first tick is a full one";
    rig.Run(0.7);
    // This is 0.7 s after the first full tick, and none has come yet. The next one falls between
    // 0.85 s and 1.0 s after the first.
    EXPECT_EQ(rig.Engine->LastPollAt(), first) << "no full tick before 0.9 s";
    rig.Run(0.3);
    EXPECT_GT(rig.Engine->LastPollAt(), first + 0.85);
    EXPECT_LE(rig.Engine->LastPollAt(), first + 1.0 + 1e-9);
}

}  // namespace
}  // namespace tess::testing
