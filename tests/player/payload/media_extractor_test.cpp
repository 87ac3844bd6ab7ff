/*
 * Tests MediaExtractor, which copies stored items from a built file into temporary files in one
 * folder. It keeps one live file for each kind (slide, song, background, logo) and deletes the
 * previous file of that kind. Each new file takes the extension of the item's stored name. It can
 * also read a slide's bytes into memory without creating a file. A yield callback, asked before
 * and during a copy, can stop the extraction. Sizes or offsets that fall outside the file throw
 * TessError. The fixture builds by hand a file holding every kind of item.
 */
#include "player/payload/media_extractor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/error_report.h"
#include "player/payload/byte_copy.h"
#include "player/payload/payload_reader.h"
#include "tests/player/payload/payload_fixture.h"

namespace tess {
namespace {

using testing::HandMadePayload;
using testing::JoinWithSemicolons;
using testing::ReadBytes;
using testing::ScratchFolder;

// A built file made by hand with every kind of item, and the bytes each one should extract to.
class Extraction : public ::testing::Test {
  protected:
    // A 3000-byte template comes first, then each item's bytes. Each item's offset is kept for its
    // text line.
    void SetUp() override {
        HandMadePayload p(testing::PatternBytes(3000, 9));
        const long long big = p.Append(bigPicture);
        // A zero-length item, whose offset equals the offset of the gif that follows it.
        const long long zero = p.Append("");
        const long long gif = p.Append(gifBytes);
        const long long song = p.Append(songBytes);
        const long long bg1 = p.Append(firstBackground);
        const long long bg1again = p.Append(secondBackground);
        const long long bg5 = p.Append(blankBackground);
        const long long logo = p.Append(logoBytes);
        // A slide line is its 40 fields joined by semicolons, followed by the media offset as one
        // more field.
        auto slide = [](std::vector<std::string> fields, long long offset) {
            return JoinWithSemicolons(fields) + std::to_string(offset) + ";";
        };
        auto dropped = testing::SlideFields("4", "d.png", 5, "/bg/d.png");
        // A background field of -1 means the slide has no background, even though a line numbered
        // 4 exists.
        dropped[kSlideBackPicture] = "-1";
        // Slide lines first: a picture of three chunks, an empty gif, a second slide numbered 1,
        // the slide with background -1, a blank slide, and a name that tries to climb out of its
        // folder. Then songs, backgrounds (two lines for number 1 and one with a Windows path),
        // and the logo option.
        p.Finish({
            slide(testing::SlideFields("1", "big.JPG", bigPicture.size(), "/bg/one.bmp"), big),
            // A background picture that was missing at build time: no background line.
            slide(testing::SlideFields("2", "empty.gif", 0, "/bg/gone.png"), zero),
            // Two slides numbered 1: both take the first background line of number 1.
            slide(testing::SlideFields("1", "anim.gif", gifBytes.size(), "/bg/one.bmp"), gif),
            slide(dropped, gif),
            JoinWithSemicolons(testing::BlankSlideFields("5", "/bg/blank.png")),
            slide(testing::SlideFields("6", "x.jpg/../../escape", gifBytes.size()), gif),
            "Corvanel LLC - Pictavion - Music starts",
            JoinWithSemicolons(testing::SongFields("1", "tune.ogg", songBytes.size())) +
                std::to_string(song) + ";",
            "Corvanel LLC - Pictavion - BackPicture starts",
            "1;/bg/one.bmp;" + std::to_string(firstBackground.size()) + ";" + std::to_string(bg1) +
                ";",
            "1;/bg/one.bmp;" + std::to_string(secondBackground.size()) + ";" +
                std::to_string(bg1again) + ";",
            "4;/bg/d.png;" + std::to_string(blankBackground.size()) + ";" + std::to_string(bg5) +
                ";",
            "5;C:\\pics\\blank.png;" + std::to_string(blankBackground.size()) + ";" +
                std::to_string(bg5) + ";",
            "Corvanel LLC - Pictavion - Options starts",
            "LogoFileName:/pics/logo.svg;" + std::to_string(logoBytes.size()) + ";" +
                std::to_string(logo) + ";",
        });
        saverPath = scratch.File("Sea.scr");
        testing::WriteBytes(saverPath, p.bytes);
        // The false argument asks for the full reading, so the slide, music and background tables
        // are all filled.
        tables = ReadPayload(saverPath, false).value();
        std::filesystem::create_directory(tempFolder());
    }

    std::string tempFolder() const { return scratch.File("temp"); }

    // By default the yield callback never asks to stop.
    MediaExtractor MakeExtractor(YieldFunction yield = [] { return false; }) {
        return MediaExtractor(tables, saverPath, tempFiles, tempFolder(), std::move(yield));
    }

    // Two chunks plus 17 bytes, so extracting this picture takes three chunk copies.
    // StoppingEndsALongCopy relies on this.
    const std::string bigPicture = testing::PatternBytes(kCopyChunkSize * 2 + 17, 1);
    const std::string gifBytes = testing::PatternBytes(333, 2);
    const std::string songBytes = testing::PatternBytes(4444, 3);
    const std::string firstBackground = testing::PatternBytes(55, 4);
    const std::string secondBackground = testing::PatternBytes(66, 5);
    const std::string blankBackground = testing::PatternBytes(77, 6);
    const std::string logoBytes = testing::PatternBytes(88, 7);

    ScratchFolder scratch;
    std::string saverPath;
    PayloadTables tables;
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    TempFiles tempFiles{*store, "Sea", 4242};
};

// Each kind of temporary file names one live file at a time.
size_t FilesIn(const std::string& folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

// Compares the direct parent without normalising, so any directory part carried over from a stored
// name makes this false.
bool IsInside(const std::string& path, const std::string& folder) {
    return std::filesystem::path(path).parent_path() == std::filesystem::path(folder);
}

TEST_F(Extraction, SlidesWithTheirBackgroundsGiveTheStoredBytes) {
    MediaExtractor extractor = MakeExtractor();
    // Creates the first slide (.crv) and music (.mp3) files. Later loads replace them and delete
    // them.
    extractor.MakeStartTempFiles();
    const std::string startSlideFile = extractor.SlideTempFile();
    EXPECT_TRUE(startSlideFile.ends_with(".crv"));
    EXPECT_TRUE(extractor.MusicTempFile().ends_with(".mp3"));

    EXPECT_EQ(extractor.LoadSlide(0), LoadOutcome::Loaded);
    EXPECT_TRUE(IsInside(extractor.SlideTempFile(), tempFolder()));
    EXPECT_TRUE(extractor.SlideTempFile().ends_with(".jpg"));
    EXPECT_TRUE(ReadBytes(extractor.SlideTempFile()) == bigPicture);
    EXPECT_EQ(ReadBytes(extractor.BackTempFile()), firstBackground);
    EXPECT_TRUE(extractor.BackTempFile().ends_with(".bmp"));
    EXPECT_FALSE(std::filesystem::exists(startSlideFile));  // the previous file is deleted
    EXPECT_EQ(FilesIn(tempFolder()), 3u);                   // slide, song, background

    // Slide 2's picture was missing at build time: it shows none, not slide 1's.
    const std::string firstBackFile = extractor.BackTempFile();
    EXPECT_EQ(extractor.LoadSlide(1), LoadOutcome::Loaded);  // zero bytes: an empty file
    EXPECT_TRUE(extractor.SlideTempFile().ends_with(".gif"));
    EXPECT_EQ(std::filesystem::file_size(extractor.SlideTempFile()), 0u);
    EXPECT_TRUE(extractor.BackTempFile().empty());
    EXPECT_FALSE(std::filesystem::exists(firstBackFile));
    EXPECT_EQ(FilesIn(tempFolder()), 2u);  // slide, song

    // The second slide numbered 1 takes the 55-byte first background line, not the second line of
    // number 1.
    EXPECT_EQ(extractor.LoadSlide(2), LoadOutcome::Loaded);
    EXPECT_EQ(ReadBytes(extractor.SlideTempFile()), gifBytes);
    EXPECT_EQ(ReadBytes(extractor.BackTempFile()), firstBackground);  // first line of number 1
    EXPECT_EQ(FilesIn(tempFolder()), 3u);

    const std::string backBefore = extractor.BackTempFile();
    EXPECT_EQ(extractor.LoadSlide(3), LoadOutcome::Loaded);  // background "-1": none
    EXPECT_TRUE(extractor.BackTempFile().empty());
    EXPECT_FALSE(std::filesystem::exists(backBefore));

    // A blank slide extracts nothing but its background.
    const std::string slideBefore = extractor.SlideTempFile();
    EXPECT_EQ(extractor.LoadSlide(4), LoadOutcome::Loaded);
    // A blank slide keeps the previous slide file, name and contents alike.
    EXPECT_EQ(extractor.SlideTempFile(), slideBefore);
    EXPECT_TRUE(std::filesystem::exists(slideBefore));
    EXPECT_EQ(ReadBytes(extractor.BackTempFile()), blankBackground);
    EXPECT_TRUE(extractor.BackTempFile().ends_with(".png"));  // from a Windows path

    // A stored name cannot steer the temporary file out of its folder.
    EXPECT_EQ(extractor.LoadSlide(5), LoadOutcome::Loaded);
    EXPECT_TRUE(IsInside(extractor.SlideTempFile(), tempFolder()));
    EXPECT_EQ(ReadBytes(extractor.SlideTempFile()), gifBytes);
    // Number 6 has no background line, so the blank slide's background is deleted, leaving the
    // slide and the starting song file.
    EXPECT_EQ(FilesIn(tempFolder()), 2u);
}

TEST_F(Extraction, ASlidesMediaReadAheadIsItsStoredBytesWithoutAFile) {
    MediaExtractor extractor = MakeExtractor();
    // The second argument is a size limit: an item larger than it reads as empty, as with 333 gif
    // bytes against a limit of 332.
    EXPECT_TRUE(extractor.ReadSlideMedia(0, 1 << 30) == bigPicture);
    EXPECT_EQ(extractor.ReadSlideMedia(2, 1 << 30), gifBytes);
    EXPECT_EQ(FilesIn(tempFolder()), 0u) << "nothing extracted";
    EXPECT_EQ(extractor.SlideTempFile(), "");
    // Larger than asked for, blank, outside the table or outside the file: nothing.
    EXPECT_EQ(extractor.ReadSlideMedia(2, 332), "");
    EXPECT_EQ(extractor.ReadSlideMedia(4, 1 << 30), "");
    EXPECT_EQ(extractor.ReadSlideMedia(99, 1 << 30), "");
    PayloadTables bad = tables;
    // An offset beyond the file makes the read return empty rather than throw.
    bad.SlideTable[2][kSlideOffset] = "99999999999";
    MediaExtractor outside(bad, saverPath, tempFiles, tempFolder(), [] { return false; });
    EXPECT_EQ(outside.ReadSlideMedia(2, 1 << 30), "");
}

// The slide shown again may use its files only while they are there and are its own.
TEST_F(Extraction, KnowsWhetherASlidesFilesAreStillThere) {
    MediaExtractor extractor = MakeExtractor();
    extractor.MakeStartTempFiles();
    // Files from MakeStartTempFiles belong to no slide.
    EXPECT_FALSE(extractor.HoldsSlide(0));
    ASSERT_EQ(extractor.LoadSlide(0), LoadOutcome::Loaded);
    EXPECT_TRUE(extractor.HoldsSlide(0));
    // Only the slide loaded last is held, even though slide 2 shares its gif bytes with another
    // slide.
    EXPECT_FALSE(extractor.HoldsSlide(2));

    // The logo over a running show (the configure dialog) leaves the slide's files alone.
    const std::string slideFile = extractor.SlideTempFile();
    ASSERT_EQ(extractor.LoadLogo(), LoadOutcome::Loaded);
    std::filesystem::remove(extractor.LogoTempFile());  // the dialog deletes it once read
    EXPECT_EQ(extractor.SlideTempFile(), slideFile);
    EXPECT_TRUE(extractor.HoldsSlide(0));

    // Losing either the background file or the slide file means the slide is no longer held, so it
    // must be extracted again.
    std::filesystem::remove(extractor.BackTempFile());
    EXPECT_FALSE(extractor.HoldsSlide(0));
    ASSERT_EQ(extractor.LoadSlide(0), LoadOutcome::Loaded);
    std::filesystem::remove(extractor.SlideTempFile());
    EXPECT_FALSE(extractor.HoldsSlide(0));

    ASSERT_EQ(extractor.LoadSlide(4), LoadOutcome::Loaded);  // blank: only its background
    EXPECT_TRUE(extractor.HoldsSlide(4));
}

TEST_F(Extraction, SongAndLogo) {
    MediaExtractor extractor = MakeExtractor();
    extractor.MakeStartTempFiles();
    // Loading a song deletes the starting .mp3 file and keeps the stored name's .ogg extension.
    const std::string startSong = extractor.MusicTempFile();
    EXPECT_EQ(extractor.LoadSong(0), LoadOutcome::Loaded);
    EXPECT_EQ(ReadBytes(extractor.MusicTempFile()), songBytes);
    EXPECT_TRUE(extractor.MusicTempFile().ends_with(".ogg"));
    EXPECT_FALSE(std::filesystem::exists(startSong));

    // The logo gets a file of its own; the slide's stays as it was.
    const std::string slideBefore = extractor.SlideTempFile();
    EXPECT_EQ(extractor.LoadLogo(), LoadOutcome::Loaded);
    EXPECT_EQ(extractor.SlideTempFile(), slideBefore);
    EXPECT_NE(extractor.LogoTempFile(), slideBefore);
    EXPECT_EQ(ReadBytes(extractor.LogoTempFile()), logoBytes);
    EXPECT_TRUE(extractor.LogoTempFile().ends_with(".svg"));
    EXPECT_TRUE(std::filesystem::exists(slideBefore));
    EXPECT_EQ(FilesIn(tempFolder()), 3u);  // start slide file, song, logo
    // Loading it again replaces the previous logo file (whose name may come again).
    EXPECT_EQ(extractor.LoadLogo(), LoadOutcome::Loaded);
    EXPECT_EQ(ReadBytes(extractor.LogoTempFile()), logoBytes);
    EXPECT_EQ(FilesIn(tempFolder()), 3u);
}

TEST_F(Extraction, EmptyTablesLoadNothing) {
    PayloadTables empty;
    MediaExtractor extractor(empty, saverPath, tempFiles, tempFolder(), [] { return false; });
    // With empty tables, every kind reports NothingToLoad and no file is made. MakeStartTempFiles
    // is not called here.
    EXPECT_EQ(extractor.LoadSlide(0), LoadOutcome::NothingToLoad);
    EXPECT_EQ(extractor.LoadSong(0), LoadOutcome::NothingToLoad);
    EXPECT_EQ(extractor.LoadLogo(), LoadOutcome::NothingToLoad);
    EXPECT_EQ(FilesIn(tempFolder()), 0u);
}

TEST_F(Extraction, StoppingEndsALongCopy) {
    int yields = 0;
    // The callback says stop on its third call: twice before the copy, then after the first chunk.
    MediaExtractor extractor = MakeExtractor([&yields] { return ++yields >= 3; });
    EXPECT_EQ(extractor.LoadSlide(0), LoadOutcome::Stopped);
    // Two yields before the copy, then one after the first chunk.
    EXPECT_EQ(yields, 3);
    EXPECT_EQ(std::filesystem::file_size(extractor.SlideTempFile()),
              static_cast<std::uintmax_t>(kCopyChunkSize));
    // The background is never reached, so no background file exists.
    EXPECT_TRUE(extractor.BackTempFile().empty());

    MediaExtractor stopped = MakeExtractor([] { return true; });
    // A callback that says stop at once leaves no song file at all.
    EXPECT_EQ(stopped.LoadSong(0), LoadOutcome::Stopped);
    EXPECT_TRUE(stopped.MusicTempFile().empty());
}

// Each case overwrites slide 1's size and offset. The cases are: a range running one byte past the
// end, a range starting at the end, a negative offset, a negative size, and two values larger than
// 32 bits hold.
TEST_F(Extraction, ItemsOutsideTheFileAreErrorsOfLoadFile) {
    const auto length = static_cast<long long>(std::filesystem::file_size(saverPath));
    struct Case {
        std::string size, offset;
    } cases[] = {
        {"10", std::to_string(length - 9)},  // runs past the end
        {"10", std::to_string(length)},
        {"10", "-1"},
        {"-5", "0"},
        {"10", "99999999999"},  // beyond 32 bits
        {"4294967306", "0"},
    };
    for (const Case& c : cases) {
        PayloadTables bad = tables;
        bad.SlideTable[1][kSlideSizeValue] = c.size;
        bad.SlideTable[1][kSlideOffset] = c.offset;
        MediaExtractor extractor(bad, saverPath, tempFiles, tempFolder(), [] { return false; });
        try {
            extractor.LoadSlide(1);
            ADD_FAILURE() << "size " << c.size << " offset " << c.offset << " was accepted";
        } catch (const TessError& e) {
            // The description must begin with the LoadFile error prefix.
            EXPECT_EQ(e.Description().rfind("Error in Decompiler::LoadFile : (", 0), 0u)
                << e.Description();
        }
        // A rejected item leaves no slide file behind, so the folder stays empty after all the
        // cases.
        EXPECT_TRUE(extractor.SlideTempFile().empty());
    }
    EXPECT_EQ(FilesIn(tempFolder()), 0u);

    MediaExtractor extractor = MakeExtractor();
    // An index outside a non-empty table throws, while empty tables give NothingToLoad.
    EXPECT_THROW(extractor.LoadSlide(99), TessError);
    EXPECT_THROW(extractor.LoadSong(-1), TessError);
}

}  // namespace
}  // namespace tess
