/*
 * Tests CollectTestRunTables, which turns a project document into the payload tables for a test
 * run: slide rows, background rows, music rows and options. The helpers fix the folders and an
 * escaped caption, so each case varies only numbers, names and background picture. The cases cover
 * which rows each run kind takes, when there is nothing to run (an empty optional), and how
 * unnumbered rows get numbered.
 */
#include "maker/core/test_run_tables.h"

#include <gtest/gtest.h>

#include "common/records.h"

namespace tess::maker {
namespace {

// A background size of "2" is set only when a background picture is given, so rows without one
// carry empty background fields.
Record Slide(const std::string& number, const std::string& name, const std::string& back = "") {
    Record slide = MakeSlideRecord();
    slide[kSlideNumber] = number;
    slide[kSlideName] = name;
    slide[kSlideFolder] = "/home/ann/Pictures";
    slide[kSlideBackPicture] = back;
    slide[kSlideBackPictureSize] = back.empty() ? "" : "2";
    slide[kSlideMessage] = "Hello\\;world";  // captions stay escaped, as the lists hold them
    return slide;
}

Record Song(const std::string& number, const std::string& name) {
    Record song = MakeSongRecord();
    song[kSongNumber] = number;
    song[kSongName] = name;
    song[kSongFolder] = "/home/ann/Music";
    return song;
}

ProjectDocument Project(std::vector<Record> slides, std::vector<Record> songs) {
    ProjectDocument document;
    document.project.slides = std::move(slides);
    document.project.songs = std::move(songs);
    return document;
}

// Slide "a.jpg" has a background path, "b.gif" has none, and "c.mpg" has "-1" as its background;
// there are two songs.
TEST(TestRunTables, EachRunKindTakesItsRows) {
    const ProjectDocument document = Project(
        {Slide("1", "a.jpg", "/home/ann/back.png"), Slide("2", "b.gif"), Slide("3", "c.mpg", "-1")},
        {Song("1", "x.mp3"), Song("2", "y.wav")});
    struct Case {
        TestRunKind kind;
        int current;
        std::vector<std::string> slides;
        size_t songs;
        long long fileType;
    };
    // CurrentSlide at index 1 takes only the second slide and no songs; both full runs take all
    // three slides and both songs and differ only in FileType, 0 for Screensaver and 1 for
    // Slideshow.
    const Case cases[] = {
        {TestRunKind::CurrentSlide, 1, {"b.gif"}, 0, 0},
        {TestRunKind::Screensaver, 1, {"a.jpg", "b.gif", "c.mpg"}, 2, 0},
        {TestRunKind::Slideshow, -1, {"a.jpg", "b.gif", "c.mpg"}, 2, 1},
    };
    for (const Case& c : cases) {
        const std::optional<PayloadTables> tables =
            CollectTestRunTables(document, c.kind, c.current, {.Flash = false});
        ASSERT_TRUE(tables) << static_cast<int>(c.kind);
        std::vector<std::string> names;
        for (const SlideRow& row : tables->SlideTable) {
            names.push_back(row[kSlideName]);
            EXPECT_EQ(row[kSlideFolder], "/home/ann/Pictures");
            EXPECT_EQ(row[kSlideMessage], "Hello\\;world");
            // Each row leaves the collector with an empty failed mark, and folder and caption pass
            // through unchanged.
            EXPECT_EQ(row[kSlideFailedMark], "");
        }
        EXPECT_EQ(names, c.slides);
        EXPECT_EQ(tables->MusicTable.size(), c.songs);
        EXPECT_EQ(tables->Options.FileType, c.fileType);
        EXPECT_TRUE(tables->Options.LoadMediaPlayer);
        EXPECT_FALSE(tables->Options.LoadFlash);
    }

    // Only the row with a background picture has a background row, matched by its number.
    const PayloadTables all = *CollectTestRunTables(document, TestRunKind::Screensaver, -1, {});
    // Slide 3's "-1" produces no background row, so slide 1's is the only one.
    ASSERT_EQ(all.BackTable.size(), 1u);
    EXPECT_EQ(all.BackTable[0][kBackSlideNumber], "1");
    EXPECT_EQ(all.BackTable[0][kBackPath], "/home/ann/back.png");
    EXPECT_EQ(all.BackTable[0][kBackSize], "2");
    EXPECT_EQ(all.MusicTable[1][kSongName], "y.wav");
}

TEST(TestRunTables, NothingToShowIsNoRun) {
    // A one-slide run needs a current slide; a full run needs a slide or a song.
    const ProjectDocument slides = Project({Slide("1", "a.jpg")}, {});
    // The project has one slide at index 0, so neither -1 nor 5 names a current slide.
    EXPECT_FALSE(CollectTestRunTables(slides, TestRunKind::CurrentSlide, -1, {}));
    EXPECT_FALSE(CollectTestRunTables(slides, TestRunKind::CurrentSlide, 5, {}));
    EXPECT_FALSE(CollectTestRunTables(Project({}, {}), TestRunKind::Screensaver, -1, {}));
    // Songs without slides: the full runs still play the music, the one-slide run does nothing.
    const ProjectDocument music = Project({}, {Song("1", "x.mp3")});
    // Index 0 is in range for the songs but there is no slide 0, so the one-slide run is refused.
    EXPECT_FALSE(CollectTestRunTables(music, TestRunKind::CurrentSlide, 0, {}));
    const std::optional<PayloadTables> tables =
        CollectTestRunTables(music, TestRunKind::Slideshow, -1, {});
    ASSERT_TRUE(tables);
    EXPECT_TRUE(tables->SlideTable.empty());
    EXPECT_EQ(tables->MusicTable.size(), 1u);
}

// An empty or blank slide number is replaced by the row's 1-based place in the list: "" becomes
// "1" and " " becomes "2".
TEST(TestRunTables, ARowWithoutANumberGetsItsPlace) {
    const ProjectDocument document = Project({Slide("", "a.jpg"), Slide(" ", "b.jpg")}, {});
    const PayloadTables tables = *CollectTestRunTables(document, TestRunKind::Screensaver, -1, {});
    EXPECT_EQ(tables.SlideTable[0][kSlideNumber], "1");
    EXPECT_EQ(tables.SlideTable[1][kSlideNumber], "2");
}

}  // namespace
}  // namespace tess::maker
