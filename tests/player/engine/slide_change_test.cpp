/*
 * Checks slide changes on the engine rig. Empty colour and resolution cells are filled in the
 * slide table, and a blank slide shows nothing without counting as a failure. A test run opens
 * media from their own paths through OwnPathMedia instead of extracting them, and cleanup runs at
 * the first full tick and then at most once a minute while files remain.
 */
#include <gtest/gtest.h>

#include "tests/player/engine/engine_fakes.h"

namespace tess::testing {
namespace {

TEST(SlideChange, FillsEmptyColoursAndResolutionInTheTable) {
    EngineRig rig;
    rig.AddSlides(2, "6");
    rig.Tables.SlideTable[1][kSlideBackColor] = "255";
    rig.Tables.SlideTable[1][kSlideResolution] = "2";
    rig.Start();
    rig.Run(8);
    for (int i = 0; i < 2; ++i) {
        const SlideRow& slide = rig.Tables.SlideTable[i];
        // Empty back colours become "0" and an empty resolution becomes "1"; the values set on
        // slide 1 are kept.
        EXPECT_EQ(slide[kSlideBackColor], i == 0 ? "0" : "255");
        EXPECT_EQ(slide[kSlideBackColor2], "0");
        EXPECT_EQ(slide[kSlideResolution], i == 0 ? "1" : "2");
    }
}

TEST(SlideChange, ABlankSlideLoadsNoHostAndIsNotAFailure) {
    EngineRig rig;
    rig.Mode.Slideshow = true;
    rig.AddSlides(2, "1");
    rig.Tables.SlideTable[1][kSlideName] = std::string(kBlankName);
    rig.Tables.SlideTable[1][kSlideFolder] = std::string(kBlankFolder);
    rig.Start();
    rig.Run(2.5);
    ASSERT_EQ(rig.ShownSlides(), (std::vector<int>{0, 1}));
    // The blank slide loads no file and leaves no visible kind, yet the bar still counts it.
    EXPECT_EQ(rig.View.LoadedFiles, std::vector<std::string>{"tmp/s0.jpg"})
        << "the previous slide's file is not shown again";
    EXPECT_EQ(rig.View.VisibleKind, kindNone);
    EXPECT_EQ(rig.View.Lines[barStatusLine], "Slide: 2 of 2");
    EXPECT_EQ(rig.Engine->Failures().FailedSlides, 0);
}

TEST(OwnPathMedia, TheTestRunOpensMediaWhereTheyLie) {
    PayloadTables tables;
    tables.SlideTable.push_back(MakeSlide(1, "a.jpg", "6"));
    tables.SlideTable.push_back(MakeSlide(2, "b.avi", "6"));
    tables.SlideTable[1][kSlideTempName] = "/tmp/converted.jpg";
    tables.SlideTable[0][kSlideBackPicture] = "/backs/sky.png";
    tables.MusicTable.push_back(MakeSong(1, "m.mp3"));
    OwnPathMedia media(tables);
    // Slide names resolve under /pictures/ and song names under /music/; a temp name, as on slide
    // 1, takes the slide's place, and back pictures keep their own path.
    EXPECT_EQ(media.SlideMediaPath(0), "/pictures/a.jpg");
    EXPECT_EQ(media.SlideMediaPath(1), "/tmp/converted.jpg");
    EXPECT_EQ(media.BackPicturePath(0), "/backs/sky.png");
    EXPECT_EQ(media.SongMediaPath(0), "/music/m.mp3");
    // An index past the table gives an empty path, and LoadSlide reports NothingToLoad.
    EXPECT_EQ(media.SlideMediaPath(2), "");
    EXPECT_EQ(media.LoadSlide(0), LoadOutcome::NothingToLoad);
}

TEST(TestRun, ShowsEveryMediumFromItsOwnPathWithoutExtracting) {
    EngineRig rig;
    rig.Mode.TestRun = true;
    rig.AddSlides(2, "1");
    rig.AddSongs(1);
    rig.Start();
    rig.Run(3);
    EXPECT_TRUE(rig.Media.SlideLoads.empty());
    EXPECT_TRUE(rig.Media.SongLoads.empty());
    EXPECT_EQ(rig.Media.CleanupRuns, 0);
    EXPECT_EQ(rig.Engine->LoadedSlide(), rig.Engine->CurrentSlide());
    EXPECT_GE(rig.ShownSlides().size(), 2u);
}

TEST(CleanupRetry, RunsAtTheFirstFullTickThenEveryMinuteWhileFilesRemain) {
    EngineRig rig;
    rig.AddSlides(1, "600");
    rig.Start();
    rig.Run(1);
    EXPECT_EQ(rig.Media.CleanupRuns, 1);
    rig.Run(120);
    EXPECT_EQ(rig.Media.CleanupRuns, 1) << "nothing left to delete";
    // Files left behind make cleanup due at the next full tick. After that it waits a minute, so
    // 58 more gives no run and 3 more gives the third.
    rig.Media.Undeleted = true;  // overdue: retried at the next full tick
    rig.Run(1);
    EXPECT_EQ(rig.Media.CleanupRuns, 2);
    rig.Run(58);
    EXPECT_EQ(rig.Media.CleanupRuns, 2);
    rig.Run(3);
    EXPECT_EQ(rig.Media.CleanupRuns, 3);
}

}  // namespace
}  // namespace tess::testing
