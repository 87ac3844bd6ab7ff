/*
 * Tests the bookkeeping of failed items and the message built from it. MarkFailed marks a slide or
 * a song row with F and counts it the first time only. FailedControlLine gives the CRLF-ended line
 * for a component that could not be created. FailureReportText joins those lines with the counts
 * into an optional report.
 */
#include "player/payload/failure_report.h"

#include <gtest/gtest.h>

namespace tess {
namespace {

TEST(MarkFailed, CountsEachItemOnce) {
    PayloadTables tables;
    tables.SlideTable.resize(3);
    tables.MusicTable.resize(2);
    FailureCounts counts;
    // A third argument of true selects the music table and false the slide table, so song 1 and
    // slide 1 are counted apart.
    EXPECT_TRUE(MarkFailed(tables, counts, true, 1));
    EXPECT_FALSE(MarkFailed(tables, counts, true, 1));
    EXPECT_FALSE(MarkFailed(tables, counts, true, 1));
    EXPECT_TRUE(MarkFailed(tables, counts, false, 1));  // slide 1 is not song 1
    EXPECT_TRUE(MarkFailed(tables, counts, false, 2));
    EXPECT_FALSE(MarkFailed(tables, counts, false, 2));
    // Index 3 lies outside the two-row music table, and -1 lies outside any table. Neither is
    // marked or counted.
    EXPECT_FALSE(MarkFailed(tables, counts, false, 3));  // outside the table
    EXPECT_FALSE(MarkFailed(tables, counts, true, -1));
    EXPECT_EQ(counts.FailedSongs, 1);
    EXPECT_EQ(counts.FailedSlides, 2);
    EXPECT_EQ(tables.MusicTable[1][kSongFailedMark], "F");
    EXPECT_EQ(tables.SlideTable[2][kSlideFailedMark], "F");
    EXPECT_EQ(tables.SlideTable[0][kSlideFailedMark], "");
}

TEST(FailedControls, LinePerErrorNumber) {
    struct Case {
        MediaComponent component;
        int number;
        std::string description;
        std::string line;
    } cases[] = {
        {MediaComponent::MediaPlayer, 711, "ignored",
         "Please re-install Windows Media Player (https://www.microsoft.com)\r\n"},
        {MediaComponent::Flash, 732, "ignored",
         "Licensing information is missing.\r\nPlease re-install Macromedia Flash "
         "(https://www.adobe.com)\r\n"},
        {MediaComponent::RealPlayer, 429, "Cannot create object",
         "Error description: Cannot create object(429). Please re-install RealPlayer "
         "(https://www.real.com)\r\n"},
    };
    // The line's shape follows the error number. For 711 and 732 the description is left out, and
    // 732 puts a licensing sentence first. For 429 the line embeds the description followed by the
    // number in parentheses.
    for (const Case& c : cases)
        EXPECT_EQ(FailedControlLine(c.component, c.number, c.description), c.line);
}

TEST(FailureReport, ShownOnlyWhenAComponentAndAnItemFailed) {
    const std::string controls = FailedControlLine(MediaComponent::Flash, 711, "");
    struct Case {
        const char* name;
        std::string setting;
        bool testRun;
        std::string controls;
        int slides, songs;
        bool shown;
    } cases[] = {
        {"component and slide failed", "0", false, controls, 1, 0, true},
        {"only a song failed", "", false, controls, 0, 1, true},
        {"switched off", "1", false, controls, 1, 1, false},
        {"switched off, read leniently", "1.0", false, controls, 1, 1, false},
        {"other setting values do not switch it off", "256", false, controls, 1, 0, true},
        {"the maker's test run ignores the setting", "1", true, controls, 1, 0, true},
        {"no component failed", "0", false, "", 2, 2, false},
        {"nothing failed to show", "0", false, controls, 0, 0, false},
    };
    // A report needs both a failed-controls text and at least one failed slide or song. A setting
    // that reads as 1, such as "1" or "1.0", suppresses it, though "256" does not. A maker test
    // run shows the report whatever the setting.
    for (const Case& c : cases) {
        FailureReportInput input;
        input.DontDisplaySetting = c.setting;
        input.MakerTestRun = c.testRun;
        input.FailedControls = c.controls;
        // Counts are given as failed slides, then failed songs.
        input.Counts = {c.slides, c.songs};
        input.SlideCount = 7;
        input.SongCount = 3;
        EXPECT_EQ(FailureReportText(input).has_value(), c.shown) << c.name;
    }
}

TEST(FailureReport, Text) {
    FailureReportInput input;
    input.FailedControls = FailedControlLine(MediaComponent::Flash, 711, "");
    input.Counts = {2, 1};
    input.SlideCount = 7;
    input.SongCount = 3;
    // The report is a header, a blank line, the control lines, another blank line, and then each
    // count out of its total.
    EXPECT_EQ(FailureReportText(input).value(),
              "Could not load the following controls:\r\n\r\n"
              "Please re-install Macromedia Flash (https://www.adobe.com)\r\n\r\n"
              "As a result 2 out of 7 slide(s) and 1 out of 3 song(s) could not be loaded.");
}

}  // namespace
}  // namespace tess
