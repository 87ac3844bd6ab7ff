/*
 * Checks small text helpers of the editor: parsing and captioning custom display sizes, turning
 * menu captions into command keys, shortening recent-project paths, recognising project text by
 * its marker lines, building the list-position status text, taking song tags from file names and
 * choosing a row's icon key. Each test passes plain values in and compares the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/project_model.h"
#include "common/records.h"
#include "maker/core/display_size.h"
#include "maker/core/list_position.h"
#include "maker/core/menu_texts.h"
#include "maker/core/project_check.h"
#include "maker/core/row_icon.h"
#include "maker/core/song_tags.h"

namespace tess::maker {
namespace {

TEST(DisplaySizeTest, CustomAnswersAreSplitRefusedOrClamped) {
    struct Case {
        const char* answer;
        std::optional<DisplaySize> size;
    };
    // Width and height may be split by 'x' in either case, by ',' or by '/', and blanks around
    // them are trimmed; a blank alone is not a separator. Zero, negative or non-numeric parts are
    // refused, and sides that are too large, even past the integer range, are clamped to
    // kLargestDisplaySide.
    const Case cases[] = {
        {"1152X864", DisplaySize{1152, 864}},
        {" 800 x 600 ", DisplaySize{800, 600}},
        {"1024,768", DisplaySize{1024, 768}},
        {"300/200", DisplaySize{300, 200}},
        {"0 x 0", std::nullopt},
        {"-5 x 3", std::nullopt},
        {"99999 x 99999", DisplaySize{kLargestDisplaySide, kLargestDisplaySide}},
        {"99999999999999999999 x 5", DisplaySize{kLargestDisplaySide, 5}},
        {"640 480", std::nullopt},
        {"abc x def", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(ParseCustomDisplaySize(c.answer), c.size);
    }
}

TEST(DisplaySizeTest, CaptionsRoundTrip) {
    // The custom caption parses back to its size, but without the '&6- ' prefix it is not
    // recognised.
    EXPECT_EQ(CustomDisplayCaption({1152, 864}), "&6- 1152 x 864");
    EXPECT_EQ(SizeFromCustomCaption("&6- 1152 x 864"), (DisplaySize{1152, 864}));
    EXPECT_EQ(SizeFromCustomCaption("1152 x 864"), std::nullopt);
    // Fixed sizes are indexed from 0 while their captions count from &1; index 3 is 1280 x 1024.
    EXPECT_EQ(FixedDisplayCaption(0), "&1- 640 x 480 (recommended)");
    EXPECT_EQ(FixedDisplayCaption(4), "&5- 1600 x 1200");
    EXPECT_EQ(FixedDisplaySize(3), (DisplaySize{1280, 1024}));
}

TEST(MenuTextsTest, CommandKeysAndRecentCaptions) {
    // The key drops '&', blanks and the trailing dots, and is lower-cased.
    EXPECT_EQ(CommandKeyFromCaption("&Add File..."), "addfile");
    EXPECT_EQ(CommandKeyFromCaption("Find &Next"), "findnext");

    // A 70-character path is cut to its first 15 and last 45 characters around '...', while 63
    // characters are shown whole.
    const std::string path70 = "/home/someone/Projects/Holidays/" + std::string(38, 'x');
    ASSERT_EQ(path70.size(), 70u);
    EXPECT_EQ(RecentProjectCaption(2, path70),
              "&2 " + path70.substr(0, 15) + "..." + path70.substr(70 - 45));
    const std::string path63(63, 'p');
    EXPECT_EQ(RecentProjectCaption(1, path63), "&1 " + path63);
    // Counted in characters: a name is never cut inside one.
    std::string wide;
    for (int i = 0; i < 64; ++i)
        wide += "\xC3\xA9";  // é
    // 64 two-byte characters (128 bytes) keep 15 characters (30 bytes) at the front and 45 (90
    // bytes) at the end.
    const std::string caption = RecentProjectCaption(3, wide);
    EXPECT_EQ(caption, "&3 " + wide.substr(0, 30) + "..." + wide.substr(wide.size() - 90));

    // An empty path gives the bare program name; otherwise only the file name is added after ' -
    // '.
    EXPECT_EQ(MainWindowTitle(""), "Tessavue");
    EXPECT_EQ(MainWindowTitle("/tmp/Show.tvp"), "Tessavue - Show.tvp");
}

TEST(ProjectCheckTest, OnlyTextWithBothMarkersLooksLikeAProject) {
    // Text counts as a project only when the music marker line comes before the options marker
    // line; cutting it short, putting binary bytes in front or swapping the markers' order makes
    // the check fail.
    const std::string empty =
        "*\r\nCorvanel LLC - Pictavion - Music starts\r\n*\r\n"
        "Corvanel LLC - Pictavion - Options starts\r\nName:\r\n";
    EXPECT_TRUE(LooksLikeProjectText(empty));
    EXPECT_FALSE(LooksLikeProjectText(""));
    EXPECT_FALSE(LooksLikeProjectText(empty.substr(0, 50)));  // truncated
    EXPECT_FALSE(LooksLikeProjectText(std::string("\x7f"
                                                  "ELF\0\0junk",
                                                  9) +
                                      empty));
    EXPECT_FALSE(LooksLikeProjectText(
        "Corvanel LLC - Pictavion - Options starts\r\nCorvanel LLC - Pictavion - Music starts"));
}

}  // namespace
}  // namespace tess::maker

namespace tess::maker {
namespace {

TEST(ListPositionTest, EachListWritesItsPartAndKeepsTheOther) {
    struct Case {
        ProjectList list;
        std::size_t selected;
        int current;
        std::size_t rows;
        std::string part;
    };
    // With 0 selected rows, or 1 selected and no current row, the part gives the total; 1 selected
    // with a current row gives its position; more gives the count selected.
    const Case cases[] = {
        {ProjectList::Slides, 0, 0, 12, "12 slide(s)"},
        {ProjectList::Slides, 1, 0, 12, "12 slide(s)"},
        {ProjectList::Slides, 1, 3, 12, "Slide 3 of 12"},
        {ProjectList::Slides, 4, 3, 12, "4 slides selected out of 12"},
        {ProjectList::Songs, 0, 0, 0, "0 music file(s)"},
        {ProjectList::Songs, 1, 2, 5, "Music file 2 of 5"},
        {ProjectList::Songs, 5, 1, 5, "5 music files selected out of 5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListPositionPart(c.list, c.selected, c.current, c.rows), c.part);

    // A panel text without ' | ' is replaced by the part, ' | ' and an empty other half; after
    // that each list rewrites only its own side of the bar.
    std::string panel = ListPositionText("Ready", ProjectList::Slides, "Slide 1 of 2");
    EXPECT_EQ(panel, "Slide 1 of 2 |  ");
    panel = ListPositionText(panel, ProjectList::Songs, "3 music file(s)");
    EXPECT_EQ(panel, "Slide 1 of 2 | 3 music file(s) ");
    EXPECT_EQ(ListPositionText(panel, ProjectList::Slides, "2 slide(s)"),
              "2 slide(s) | 3 music file(s) ");
}

}  // namespace
}  // namespace tess::maker

namespace tess::maker {
namespace {

TEST(SongTagsTest, TheFileNameStandsInForAMissingTagOrTitle) {
    struct Case {
        std::string path;
        std::string artist;
        std::string title;
    };
    // 'Artist - Title' is split on one ' - ', with '_' read as a blank; with more than one
    // separator the whole stem is the title; blanks and underscores around the stem are trimmed,
    // and a name starting with '.' keeps that dot.
    const Case cases[] = {
        {"/music/The_Band - Song_Name.mp3", "The Band", "Song Name"},
        {"/music/Just a title.ogg", "", "Just a title"},
        {"/music/a - b - c.mp3", "", "a - b - c"},
        {"/music/ __spaced__ .wav", "", "spaced"},
        {"noextension", "", "noextension"},
        {"/music/.hidden", "", ".hidden"},
    };
    for (const Case& c : cases) {
        const SongTags tags = TagsFromFileName(c.path);
        EXPECT_EQ(tags.artist, c.artist) << c.path;
        EXPECT_EQ(tags.title, c.title) << c.path;
    }
    const SongTags read{.title = "Real", .artist = "Someone"};
    // Tags read from the file are used when their title is not blank; a blank title, or no tags at
    // all, falls back to the file name, artist included.
    EXPECT_EQ(WithFileNameFallback(&read, "/m/x - y.mp3"), read);
    const SongTags blankTitle{.title = "  ", .artist = "Someone"};
    EXPECT_EQ(WithFileNameFallback(&blankTitle, "/m/x - y.mp3").artist, "x");
    EXPECT_EQ(WithFileNameFallback(nullptr, "/m/x - y.mp3").title, "y");
}

}  // namespace
}  // namespace tess::maker

namespace tess::maker {
namespace {

TEST(RowIconTest, TheFirstKindThatShowsTheFileNamesTheIcon) {
    auto slide = [](const std::string& name, const std::string& folder = "/p") {
        Record row = MakeSlideRecord();
        row[kSlideName] = name;
        row[kSlideFolder] = folder;
        return row;
    };
    // The icon key follows the extension; a missing or unlisted extension gives 'unknown'.
    const std::pair<std::string, std::string> cases[] = {
        {"a.jpg", "paint"}, {"a.gif", "paint"}, {"a.wmv", "mediaplayer"}, {"a.swf", "flash"},
        {"a.rm", "real"},   {"a", "unknown"},   {"a.xyz", "unknown"},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(RowIconKey(ProjectList::Slides, slide(name)), key) << name;
    // A row named Blank gets the logo only with the 'N/A' folder that NewBlankSlide sets, and
    // every song row gets 'music'.
    EXPECT_EQ(RowIconKey(ProjectList::Slides, slide("Blank", "N/A")), "logo");
    EXPECT_EQ(RowIconKey(ProjectList::Slides, slide("Blank", "/photos")), "unknown");
    EXPECT_EQ(RowIconKey(ProjectList::Songs, MakeSongRecord()), "music");
}

}  // namespace
}  // namespace tess::maker
