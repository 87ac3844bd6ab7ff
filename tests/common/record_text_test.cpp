/*
 * Checks the text conversions used for record lines: captions and option values get their
 * semicolons and line breaks swapped for fixed tokens and back, file names are reduced to a
 * lower-case extension and a media mask, byte counts become size text, and fields are joined into
 * one semicolon-terminated line that splits back cleanly. The header tables are checked against
 * the field index constants. Each test feeds literal inputs to one function and compares exact
 * output, so a changed token or rounding rule shows up here first.
 */
#include "common/record_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/records.h"
#include "common/text.h"

namespace tess {
namespace {

TEST(CaptionText, TwoLinesWithSemicolonStayOnOneLineAndComeBack) {
    const std::string typed = "Sale; today only\r\nAll items";
    const std::string stored = EscapeCaption(typed);
    // Both ";" and the CRLF become tokens, so the stored caption can sit inside a
    // semicolon-separated record line without splitting it.
    EXPECT_EQ(stored,
              "Sale{[*VB-cHaRsEmI_COloN*ASC-59*]} today only|*{!VBCRLF!}*ASC-13*|All items");
    EXPECT_EQ(UnescapeCaption(stored), typed);
}

TEST(CaptionText, LineFeedAloneNeverSplitsTheRecordLine) {
    // A lone LF and a lone CR each become the same long token, so unescaping a caption that held
    // bare "\n" yields "\r\n", not the original text.
    EXPECT_EQ(EscapeCaption("a\nb\rc"), "a|*{!VBCRLF!}*ASC-13*|b|*{!VBCRLF!}*ASC-13*|c");
    EXPECT_EQ(UnescapeCaption(EscapeCaption("a\nb")), "a\r\nb");
}

TEST(CaptionText, LabelShowsTheAmpersandItself) {
    // The label doubles the ampersand and restores the semicolon token to ";".
    EXPECT_EQ(CaptionLabelText("Tom & Jerry{[*VB-cHaRsEmI_COloN*ASC-59*]}"), "Tom && Jerry;");
}

TEST(OptionLineBreaks, LongTokenForOptionsShortTokenForOldPayloads) {
    EXPECT_EQ(EscapeLineBreaks("1 Main St\r\nSpringfield"),
              "1 Main St|*{!VBCRLF!}*ASC-13*|Springfield");
    EXPECT_EQ(EscapeLineBreaks("a;b"), "a;b");  // ";" is not escaped in options
    EXPECT_EQ(RestoreLineBreaks("a|*{!VBCRLF!}*ASC-13*|b"), "a\r\nb");
    // Only the short token is restored; the long token does not match it and stays as it is.
    EXPECT_EQ(RestoreShortLineBreaks("a|*{!VBCRLF!}*|b|*{!VBCRLF!}*ASC-13*|c"),
              "a\r\nb|*{!VBCRLF!}*ASC-13*|c");
}

TEST(ExtensionOf, TakesTheTextAfterTheLastDotLowerCased) {
    struct Case {
        const char* name;
        const char* extension;
    } cases[] = {
        {"Photo.JPG", "jpg"},
        {"  clip.tar.MPEG ", "mpeg"},
        {"noext", ""},
        {"ends.", ""},
        {".", ""},
        {"x", ""},
        {".b", "b"},
        {"", ""},
    };
    // Blanks are trimmed before the last dot is found; a dot at the end, or no dot, gives an empty
    // extension, while a leading dot as in ".b" still counts.
    for (const auto& c : cases)
        EXPECT_EQ(ExtensionOf(c.name), c.extension) << c.name;
}

TEST(MediaKindOf, MasksFromTheExtensionTable) {
    struct Case {
        const char* name;
        int mask;
    } cases[] = {
        {"a.dib", 1},   {"a.tif", 3},     {"a.wmv", 4},    {"a.html", 8},  {"a.rm", 32},
        {"a.swf", 48},  {"a.svg", 288},   {"a.bmp", 3},    {"a.MP3", 36},  {"a.png", 40},
        {"a.mov", 132}, {"a.au", 44},     {"a.jpeg", 43},  {"a.gif", 107}, {"a.txt", 0},
        {"a", 0},       {"N/A/Blank", 0}, {"a.svgx", 288}, {"a.rmn", 32},  {"a.wm", 4},
        {"a.TIFF", 3},  {"a.jpe", 2},     {"a.mp4", 36},   {"a.m4v", 36},  {"a.mkv", 36},
        {"a.webm", 36}, {"a.ogv", 36},    {"a.webp", 1},   {"a.avif", 0},  {"a.heic", 0},
    };
    // Lookup ignores case, and unknown or missing extensions give 0; some variant extensions share
    // a mask with their base form, such as "svgx" with "svg" and "TIFF" with "tif".
    for (const auto& c : cases)
        EXPECT_EQ(MediaKindOf(c.name), c.mask) << c.name;
}

// Each unit is used only above a strict limit: 1024 stays "1024 Bytes" and 1025 becomes "1 KB". KB
// is rounded to a whole number (1536 / 1024 = 1.5 gives "2 KB"), while MB and GB keep two
// decimals.
TEST(FormatSize, StrictLimitsAndRoundedFigures) {
    struct Case {
        long long bytes;
        const char* text;
    } cases[] = {
        {0, "0 Bytes"},
        {1024, "1024 Bytes"},
        {1025, "1 KB"},
        {1535, "1 KB"},
        {1536, "2 KB"},
        {1048576, "1024 KB"},
        {1048577, "1.00 MB"},
        {1572864, "1.50 MB"},
        {1073741824, "1024.00 MB"},
        {1073741825, "1.00 GB"},
        {5502926848, "5.13 GB"},  // 5.125 rounds up
        {10737418240, "10.00 GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSize(c.bytes), c.text) << c.bytes;
}

TEST(JoinRecord, OneSemicolonPerFieldWhateverTheFieldsHold) {
    std::vector<std::string> fields(kSlideFieldCount);
    fields[kSlideName] = "a;b.jpg";
    fields[kSlideFolder] = "/photos\r\nnew";
    const std::string line = JoinRecord(fields);
    // Every field is followed by exactly one ";", so a line of n fields holds n semicolons only if
    // the ";" and line breaks inside fields were escaped.
    EXPECT_EQ(std::count(line.begin(), line.end(), ';'), kSlideFieldCount);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    // Empty fields still get their terminator, giving adjacent semicolons.
    EXPECT_EQ(JoinRecord({"1", "", "x"}), "1;;x;");
    for (size_t i = 0; i < fields.size(); ++i) {
        std::string field = SplitText(line, ";")[i];
        RestoreRecordField(field);
        EXPECT_EQ(field, fields[i]);
    }
}

TEST(PlayerSlideTime, BlankIsSixAndMinusOneWaitsForTheClip) {
    // Blank or all-space text maps to "6", "-1" maps to "1000000000", and any other text passes
    // through unchanged.
    EXPECT_EQ(PlayerSlideTime(""), "6");
    EXPECT_EQ(PlayerSlideTime("  "), "6");
    EXPECT_EQ(PlayerSlideTime("-1"), "1000000000");
    EXPECT_EQ(PlayerSlideTime("12"), "12");
}

TEST(FieldNames, HeadersMatchTheFieldNumbers) {
    EXPECT_EQ(kSlideFieldNames[kSlideNumber], "#");
    EXPECT_EQ(kSlideFieldNames[kSlideMessage], "Message");
    EXPECT_EQ(kSlideFieldNames[kSlideTempName], "TempName");
    EXPECT_EQ(kSlideFieldNames[kSlideExtraValue0], "ExtraValue0");
    // The last slide header is checked through kSlideFieldCount - 1, so adding a field without a
    // header fails here.
    EXPECT_EQ(kSlideFieldNames[kSlideFieldCount - 1], "ExtraValue9");
    EXPECT_EQ(kSongFieldNames[kSongType], "Type");
    EXPECT_EQ(kSongFieldNames[kSongReserved], "");
}

}  // namespace
}  // namespace tess
