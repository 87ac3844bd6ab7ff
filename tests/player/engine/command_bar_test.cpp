/*
 * Checks the command bar's text helpers, the clamping of a dragged bar inside the window, and,
 * through an EngineRig, how the engine fills the bar's three lines, shows it on activity, hides it
 * with the cursor three seconds later even across midnight, and closes from it.
 */
#include <gtest/gtest.h>

#include "tests/player/engine/engine_fakes.h"

namespace tess::testing {
namespace {

// With one row the count comes from that row's number field, read as 0 when blank; with several
// rows it is the row count in the plural. The position text is one-based: index 0 of 12 reads
// "Slide: 1 of 12".
TEST(CommandBarText, CountLinesForNoneOneAndSeveral) {
    std::vector<SlideRow> slides;
    std::vector<SongRow> songs;
    EXPECT_EQ(SlideCountText(slides), "No slides");
    EXPECT_EQ(SongCountText(songs), "No sound files");
    slides.push_back(MakeSlide(1, "a.jpg", "6"));
    songs.push_back(MakeSong(1, "a.mp3"));
    EXPECT_EQ(SlideCountText(slides), "Slide: 1");
    EXPECT_EQ(SongCountText(songs), "Sound File: 1");
    slides[0][kSlideNumber] = " ";
    songs[0][kSongNumber] = "";
    EXPECT_EQ(SlideCountText(slides), "Slide: 0");
    EXPECT_EQ(SongCountText(songs), "Sound File: 0");
    slides.resize(12);
    songs.resize(3);
    EXPECT_EQ(SlideCountText(slides), "Slides: 12");
    EXPECT_EQ(SongCountText(songs), "Sound Files: 3");
    EXPECT_EQ(SlidePositionText(0, 12), "Slide: 1 of 12");
}

TEST(CommandBarDrag, TheGrabPointFollowsTheCursorInsideTheWindow) {
    struct Case {
        BarPoint Grab, Cursor, Expected;
    };
    // With an 800 x 600 window and a 138 x 76 bar the bar's place runs from 0 to 662 across and 0
    // to 524 down.
    const BarPoint window{800, 600}, bar{138, 76};
    // The place is the cursor less the grab point, clamped: 400 - 10 = 390 and 300 - 5 = 295 are
    // free, 3 - 10 is clamped to 0, 799 - 10 = 789 to 662.
    const Case cases[] = {
        {{10, 5}, {400, 300}, {390, 295}},  // free
        {{10, 5}, {3, 2}, {0, 0}},          // past the top-left
        {{10, 5}, {799, 599}, {662, 524}},  // past the bottom-right
        {{0, 0}, {-50, 700}, {0, 524}},
    };
    for (const auto& c : cases) {
        BarPoint place = DraggedBarPlace(c.Grab, c.Cursor, window, bar);
        EXPECT_EQ(place.X, c.Expected.X);
        EXPECT_EQ(place.Y, c.Expected.Y);
    }
    // When the window is smaller than the bar the place is clamped to 0, 0.
    BarPoint tiny = DraggedBarPlace({0, 0}, {50, 50}, {100, 40}, bar);
    EXPECT_EQ(tiny.X, 0);
    EXPECT_EQ(tiny.Y, 0);
}

TEST(CommandBar, LoadSetsTheThreeLinesAndShowsTheBar) {
    EngineRig rig;
    rig.Mode.Slideshow = true;
    rig.AddSlides(3, "6");
    rig.AddSongs(2);
    rig.Start();
    // Load fills the lines before any tick; the first tick replaces "Loading..." with the slide
    // position.
    EXPECT_EQ(rig.View.Lines[barStatusLine], "Loading...");
    EXPECT_EQ(rig.View.Lines[barSlidesLine], "Slides: 3");
    EXPECT_EQ(rig.View.Lines[barSongsLine], "Sound Files: 2");
    EXPECT_TRUE(rig.View.BarOnScreen);
    rig.Run(0.1);
    EXPECT_EQ(rig.View.Lines[barStatusLine], "Slide: 1 of 3");
}

TEST(CommandBar, ShowsOnActivityAndHidesWithTheCursorThreeSecondsLater) {
    EngineRig rig;
    rig.Mode.Slideshow = true;
    rig.AddSlides(2, "60");
    rig.Start();
    // Starting at 1000, load counts as activity at 999, so the bar hides at 1002: still up after
    // 1.5 s, gone after 2.5 s, and the activity time reads -1 once it is hidden.
    rig.Run(1.5);
    EXPECT_TRUE(rig.View.BarOnScreen);
    EXPECT_TRUE(rig.View.CursorVisible);
    rig.Run(1.0);  // 3 s after the load's "now - 1"
    EXPECT_FALSE(rig.View.BarOnScreen);
    EXPECT_FALSE(rig.View.CursorVisible);
    EXPECT_EQ(rig.Engine->LastActivity(), -1);

    rig.Engine->MouseMove({200, 100});
    rig.Run(0.1);
    EXPECT_TRUE(rig.View.BarOnScreen);
    EXPECT_TRUE(rig.View.CursorVisible);
    // Up 2.8 s after the move and gone by 3.1 s; BarHides counts both hides so far.
    rig.Run(2.7);
    EXPECT_TRUE(rig.View.BarOnScreen);
    rig.Run(0.3);
    EXPECT_FALSE(rig.View.BarOnScreen);
    EXPECT_EQ(rig.View.BarHides, 2);

    rig.View.Cursor = {5, 5};  // the polling sees the cursor move; the next tick shows the bar
    rig.Run(0.2);
    EXPECT_TRUE(rig.View.BarOnScreen);
    EXPECT_FALSE(rig.Engine->Stopping());
}

TEST(CommandBar, StaysUpAcrossMidnight) {
    EngineRig rig;
    rig.Mode.Slideshow = true;
    rig.AddSlides(2, "60");
    // The clock starts 5.05 s before midnight; after the 3 s run the key lands about two seconds
    // before it, and the next 2.5 s wrap the clock past 0.
    rig.Start(kSecondsPerDay - 5.05);
    rig.Run(3.0);
    rig.Engine->KeyDown('A');  // two seconds before midnight
    rig.Run(2.5);
    EXPECT_LT(rig.Clock.Now(), 1.0);
    EXPECT_TRUE(rig.View.BarOnScreen);
    // By now 3 s have passed since the key, counted across the wrap.
    rig.Run(0.6);
    EXPECT_FALSE(rig.View.BarOnScreen);
    rig.Run(1.5);
    EXPECT_FALSE(rig.View.BarOnScreen) << "and it does not come back by itself";
}

TEST(CommandBar, CloseShowsItsTextAndStops) {
    EngineRig rig;
    rig.Mode.Slideshow = true;
    rig.AddSlides(2, "6");
    rig.Start();
    rig.Run(0.5);
    // The status text and stopping flag change at once; the window is unloaded on the next tick.
    rig.Engine->PressClose();
    EXPECT_EQ(rig.View.Lines[barStatusLine], "Closing Slideshow...");
    EXPECT_TRUE(rig.Engine->Stopping());
    rig.Run(0.1);
    EXPECT_EQ(rig.View.Unloads, 1);
}

}  // namespace
}  // namespace tess::testing
