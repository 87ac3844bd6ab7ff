/*
 * Tests the layout of a built file and how it is read back. At the end of the file, a trailer of
 * four fixed bytes, a ten-character digit field and a zero byte gives where the text section
 * starts. Marker lines split that text into slide, music, background and option sections, and each
 * section's lines are parsed into PayloadTables. ReadPayload does all of this from a path. It
 * returns no value when the trailer cannot be read, and throws TessError with a StartSaver prefix
 * for a missing file or a malformed line.
 */
#include "player/payload/payload_layout.h"

#include <gtest/gtest.h>

#include "common/error_report.h"
#include "player/payload/payload_reader.h"
#include "tests/player/payload/payload_fixture.h"

namespace tess {
namespace {

using testing::HandMadePayload;
using testing::JoinWithSemicolons;
using testing::ScratchFolder;

// The start is written left-aligned and padded with blanks to ten characters, so 2147483647 fills
// the field exactly. The trailer is 15 bytes in all.
TEST(Trailer, EncodesTagLengthPaddedDigitsAndZero) {
    EXPECT_EQ(EncodeTrailer(123456), std::string("\x08\x00\x0b\x00"
                                                 "123456    \x00",
                                                 15));
    EXPECT_EQ(EncodeTrailer(2147483647), std::string("\x08\x00\x0b\x00"
                                                     "2147483647\x00",
                                                     15));
}

// Only unsigned digits up to the 32-bit maximum are accepted, with blanks allowed around them. A
// sign, an exponent, an inner blank, letters, all blanks or zero bytes give no start.
TEST(Trailer, DigitFieldReadsOnlyAPlainNumber) {
    struct Case {
        std::string field;
        std::optional<std::int32_t> start;
    } cases[] = {
        {"123456    ", 123456},
        {"  42      ", 42},
        {"0         ", 0},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},  // beyond 32 bits
        {"9999999999", std::nullopt},
        {std::string(10, '\0'), std::nullopt},  // a template ends in zero bytes
        {"          ", std::nullopt},
        {"12 34     ", std::nullopt},
        {"-12       ", std::nullopt},
        {"1e3       ", std::nullopt},
        {"12abc     ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeTrailerDigits(c.field), c.start) << "field '" << c.field << "'";
}

TEST(Trailer, TextSectionMustLieInsideTheFile) {
    // Text start 100 in a file of 200 bytes: the reader takes 200 - 100 - 19 bytes.
    std::optional<TextSpan> span = LocateTextSection(200, "100       ");
    ASSERT_TRUE(span);
    EXPECT_EQ(span->Start, 100);
    // 200 - 100 - 19 = 81. With 119 bytes the length is 0 and still accepted, while 118 gives -1.
    EXPECT_EQ(span->Length, 81);
    EXPECT_TRUE(LocateTextSection(119, "100       "));   // nothing but the end line's tail
    EXPECT_FALSE(LocateTextSection(118, "100       "));  // negative length
    EXPECT_FALSE(LocateTextSection(50, "100       "));   // start beyond the end
    EXPECT_FALSE(LocateTextSection(10, "0         "));   // shorter than the digit field
}

// First is the 0-based line index of a section's first line. In "every section" the lines run s1
// (0), s2 (1), marker (2), m1 (3), so songs start at 3. The end line is never counted as part of
// any section.
TEST(TextSection, MarkersSplitTheLinesIntoSections) {
    struct Case {
        const char* name;
        std::string text;
        int slides, songs, backgrounds, options;
        int firstSong, firstBackground, firstOption;
    } cases[] = {
        {"every section",
         "s1\r\ns2\r\nCorvanel LLC - Pictavion - Music starts\r\nm1\r\n"
         "Corvanel LLC - Pictavion - BackPicture starts\r\nb1\r\n"
         "Corvanel LLC - Pictavion - Options starts\r\nName:x\r\nLogoFileName:a;1;2;\r\nEND OF",
         2, 1, 1, 2, 3, 5, 7},
        {"no songs",
         "s1\r\nCorvanel LLC - Pictavion - Music starts\r\n"
         "Corvanel LLC - Pictavion - BackPicture starts\r\nb1\r\n"
         "Corvanel LLC - Pictavion - Options starts\r\nName:x\r\nEND OF",
         1, 0, 1, 1, 2, 3, 5},
        {"no options marker: backgrounds run to the end line",
         "s1\r\nCorvanel LLC - Pictavion - Music starts\r\nm1\r\n"
         "Corvanel LLC - Pictavion - BackPicture starts\r\nb1\r\nb2\r\nEND OF",
         1, 1, 2, 0, 2, 4, 7},
        {"a marker is found by the text before the first semicolon",
         "Corvanel LLC - Pictavion - Music starts;x\r\n"
         "Corvanel LLC - Pictavion - BackPicture starts;y\r\n"
         "Corvanel LLC - Pictavion - Options starts;z\r\nEND OF",
         0, 0, 0, 0, 1, 2, 3},
        {"the last music marker before the options marker counts",
         "Corvanel LLC - Pictavion - Music starts\r\ns1\r\n"
         "Corvanel LLC - Pictavion - Music starts\r\n"
         "Corvanel LLC - Pictavion - BackPicture starts\r\n"
         "Corvanel LLC - Pictavion - Options starts\r\n"
         "Corvanel LLC - Pictavion - Music starts\r\nEND OF",
         2, 0, 0, 1, 3, 4, 5},
        {"nothing but the end line", "END OF", 0, 0, 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        PayloadSections sections = SplitPayloadText(c.text);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sections.Slides.Count(), c.slides);
        EXPECT_EQ(sections.Songs.Count(), c.songs);
        EXPECT_EQ(sections.Backgrounds.Count(), c.backgrounds);
        EXPECT_EQ(sections.Options.Count(), c.options);
        // First is checked only for non-empty sections.
        if (c.songs) {
            EXPECT_EQ(sections.Songs.First, c.firstSong);
        }
        if (c.backgrounds) {
            EXPECT_EQ(sections.Backgrounds.First, c.firstBackground);
        }
        if (c.options) {
            EXPECT_EQ(sections.Options.First, c.firstOption);
        }
    }
}

TEST(TextSection, ALineWithTooFewFieldsFailsTheWholeReading) {
    const std::string slide = JoinWithSemicolons(testing::SlideFields("1", "a.jpg", 5)) + "0;";
    const std::string song = JoinWithSemicolons(testing::SongFields("1", "a.mp3", 5)) + "0;";
    std::string slideOf40Parts = JoinWithSemicolons(testing::SlideFields("1", "a.jpg", 5));
    // Dropping the trailing semicolon leaves 40 parts, against 42 in the full line with its
    // offset.
    slideOf40Parts.pop_back();
    const std::string tail = "\r\nEND OF";
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"slide of 40 parts",
         slideOf40Parts + "\r\nCorvanel LLC - Pictavion - Music starts" + tail},
        {"song of 8 parts",
         "Corvanel LLC - Pictavion - Music starts\r\n1;a.mp3;f;s;5;m;t;\r\n"
         "Corvanel LLC - Pictavion - BackPicture starts" +
             tail},
        {"background of 3 parts",
         "Corvanel LLC - Pictavion - Music starts\r\n"
         "Corvanel LLC - Pictavion - BackPicture starts\r\n1;b.jpg;7" +
             tail},
        {"empty slide line", "\r\nCorvanel LLC - Pictavion - Music starts" + tail},
        {"logo of 2 parts",
         "Corvanel LLC - Pictavion - Options starts\r\nLogoFileName:l.png;5" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Any single short line makes the whole full reading throw, not just that line.
        EXPECT_THROW(ParsePayloadText(c.text, false), TessError);
    }
    // The same lines with every field are read.
    std::string good = slide + "\r\nCorvanel LLC - Pictavion - Music starts\r\n" + song +
                       "\r\nCorvanel LLC - Pictavion - BackPicture starts\r\n1;b.jpg;7;0;" + tail;
    PayloadTables tables = ParsePayloadText(good, false);
    EXPECT_EQ(tables.SlideTable.size(), 1u);
    EXPECT_EQ(tables.MusicTable.size(), 1u);
    EXPECT_EQ(tables.BackTable.size(), 1u);
}

TEST(TextSection, ConfigureOnlyReadsTheOptionsAlone) {
    // The slide line is far too short, but configure mode never splits it.
    std::string text =
        "1;a;\r\nCorvanel LLC - Pictavion - Music starts\r\n"
        "Corvanel LLC - Pictavion - BackPicture starts\r\n"
        "Corvanel LLC - Pictavion - Options starts\r\nName:Sea\r\nLogoFileName:l.png;5;9;\r\nEND";
    // True reads only the option lines. The slide table stays empty, and the logo's third part
    // becomes its offset.
    PayloadTables tables = ParsePayloadText(text, true);
    EXPECT_FALSE(tables.HasSlides());
    EXPECT_EQ(tables.Options.Name, "Sea");
    ASSERT_TRUE(tables.HasLogo());
    EXPECT_EQ(tables.Logo->Offset, "9");
    EXPECT_THROW(ParsePayloadText(text, false), TessError);
}

TEST(ReadPayload, FilesWithoutAPayloadReadAsNone) {
    ScratchFolder folder;
    // The smallest good file: a 64-byte template and one marker line.
    const std::string good = [] {
        HandMadePayload p(std::string(64, 'T'));
        p.Finish({"Corvanel LLC - Pictavion - Music starts"});
        return p.bytes;
    }();
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"template ending in zero bytes", std::string(4096, 'T') + std::string(32, '\0')},
        {"shorter than a trailer", "123"},
        {"truncated trailer", good.substr(0, good.size() - 3)},
        {"start beyond the end", std::string(40, 'x') +
                                     "\x08\x00\x0b\x00"
                                     "999       " +
                                     std::string(1, '\0')},
        {"garbage digits", good.substr(0, good.size() - 11) + "12x4      " + std::string(1, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::WriteBytes(folder.File("f.scr"), c.bytes);
        // Each of these gives no value instead of throwing.
        EXPECT_FALSE(ReadPayload(folder.File("f.scr"), false).has_value());
    }
    testing::WriteBytes(folder.File("f.scr"), good);
    EXPECT_TRUE(ReadPayload(folder.File("f.scr"), false).has_value());
}

TEST(ReadPayload, HandMadeFileWithSkippedNumbersAndSharedBackground) {
    ScratchFolder folder;
    // A template of 100000 bytes makes the text start six digits long, padded with four blanks.
    HandMadePayload p(std::string(100000, 'T'));
    const long long s1 = p.Append("AAAA");
    const long long s3 = p.Append("CCCCCC");
    const long long m1 = p.Append("MM");
    const long long b1 = p.Append("B1B1B1B1");
    // Backgrounds 3 and 4 repeat background 1's bytes, each at an offset of its own.
    const long long b3 = p.Append("B1B1B1B1");
    const long long b4 = p.Append("B1B1B1B1");
    const std::string background = "/home/ann/bg.png";
    p.Finish({
        JoinWithSemicolons(testing::SlideFields("1", "a.jpg", 4, background)) + std::to_string(s1) +
            ";",
        // Slide 2's file was missing at build time: it has no line.
        JoinWithSemicolons(testing::SlideFields("3", "c.gif", 6, background)) + std::to_string(s3) +
            ";",
        JoinWithSemicolons(testing::BlankSlideFields("4", background)),
        "Corvanel LLC - Pictavion - Music starts",
        JoinWithSemicolons(testing::SongFields("1", "m.mp3", 2)) + std::to_string(m1) + ";",
        "Corvanel LLC - Pictavion - BackPicture starts",
        "1;" + background + ";8;" + std::to_string(b1) + ";",
        "3;" + background + ";8;" + std::to_string(b3) + ";",
        "4;" + background + ";8;" + std::to_string(b4) + ";",
        "Corvanel LLC - Pictavion - Options starts",
        "Name:Sea",
        "ShuffleSlides:1",
    });
    ASSERT_EQ(p.bytes.substr(p.bytes.size() - 11, 10), "100036    ");
    testing::WriteBytes(folder.File("sea.scr"), p.bytes);

    std::optional<PayloadTables> tables = ReadPayload(folder.File("sea.scr"), false);
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->SlideTable.size(), 3u);
    // Slide numbers are kept as stored, so the second row holds number 3.
    EXPECT_EQ(tables->SlideTable[1][kSlideNumber], "3");
    EXPECT_EQ(tables->SlideTable[1][kSlideOffset], std::to_string(s3));
    // A blank slide has no offset field, and reading it does not mark it failed.
    EXPECT_EQ(tables->SlideTable[2][kSlideOffset], "");  // blank slide: no offset
    EXPECT_EQ(tables->SlideTable[2][kSlideFailedMark], "");
    ASSERT_EQ(tables->MusicTable.size(), 1u);
    EXPECT_EQ(tables->MusicTable[0][kSongOffset], std::to_string(m1));
    ASSERT_EQ(tables->BackTable.size(), 3u);
    EXPECT_EQ(tables->BackTable[2][kBackSlideNumber], "4");
    EXPECT_EQ(tables->BackTable[2][kBackOffset], std::to_string(b4));
    EXPECT_EQ(tables->Options.Name, "Sea");
    // The ShuffleSlides option text is read as the integer 1. With no LogoFileName line there is
    // no logo.
    EXPECT_EQ(tables->Options.ShuffleSlides, 1);
    EXPECT_FALSE(tables->HasLogo());
}

TEST(ReadPayload, ErrorsAreChainedForStartSaver) {
    ScratchFolder folder;
    try {
        ReadPayload(folder.File("missing.scr"), false);
        FAIL() << "a missing file must be an error";
    } catch (const TessError& e) {
        EXPECT_EQ(e.Number(), errFileNotFound);
        // A missing file and a short slide line each give the StartSaver prefix, but with a
        // different number in parentheses.
        EXPECT_EQ(e.Description().rfind("Error in Decompiler::StartSaver : (53) ", 0), 0u)
            << e.Description();
    }
    HandMadePayload p("T");
    p.Finish({"1;short;", "Corvanel LLC - Pictavion - Music starts"});
    testing::WriteBytes(folder.File("short.scr"), p.bytes);
    try {
        ReadPayload(folder.File("short.scr"), false);
        FAIL() << "a short slide line must be an error";
    } catch (const TessError& e) {
        EXPECT_EQ(e.Description().rfind("Error in Decompiler::StartSaver : (9) ", 0), 0u)
            << e.Description();
    }
}

TEST(ReadPayload, WindowsTextIsDecoded) {
    ScratchFolder folder;
    HandMadePayload p("T");
    p.Finish({"Corvanel LLC - Pictavion - Music starts",
              "Corvanel LLC - Pictavion - BackPicture starts",
              "Corvanel LLC - Pictavion - Options starts", "Name:Caf\xe9 \x80"});
    testing::WriteBytes(folder.File("w.scr"), p.bytes);
    std::optional<PayloadTables> tables = ReadPayload(folder.File("w.scr"), true);
    ASSERT_TRUE(tables);
    // The two high bytes of the stored name come back as their multi-byte UTF-8 forms.
    EXPECT_EQ(tables->Options.Name, "Caf\xc3\xa9 \xe2\x82\xac");
}

}  // namespace
}  // namespace tess
