/*
 * Checks how a player payload is built and read back. The line builders (SlideLine, SongLine,
 * BackgroundLine, LogoLine, EndLine) turn record fields into ";"-terminated index lines, and
 * ComposeIndexText joins them under their section markers. PayloadWriter takes calls in a fixed
 * order: the template first, then AppendFile for each file, whose offset and size go into the
 * index lines, then Finish with the composed index. The tests compare the output with a hand-built
 * layout, round-trip escaped fields through ParsePayloadText and ReadPayload, and show that an
 * unfinished writer leaves no partial file and that a stop callback cuts copying between chunks.
 */
#include "player/payload/payload_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/error_report.h"
#include "common/record_text.h"
#include "common/records.h"
#include "player/payload/byte_copy.h"
#include "player/payload/payload_reader.h"
#include "player/payload/payload_text.h"
#include "tests/player/payload/payload_fixture.h"

namespace tess {
namespace {

using testing::HandMadePayload;
using testing::JoinWithSemicolons;
using testing::ScratchFolder;

// Counts the folder's direct entries, files or folders, without recursing. Writer tests use it to
// show that no temporary file is left beside the output.
size_t EntriesIn(const std::string& folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(PayloadText, RecordLines) {
    auto slide = testing::SlideFields("2", "a.jpg", 10);
    // An offset is added as one more ";"-terminated field. With std::nullopt, as for a blank slide
    // that has no file, nothing is added after the fields.
    EXPECT_EQ(SlideLine(slide, 4096), JoinWithSemicolons(slide) + "4096;");
    auto blank = testing::BlankSlideFields("3", "");
    EXPECT_EQ(SlideLine(blank, std::nullopt), JoinWithSemicolons(blank));
    auto song = testing::SongFields("1", "m.mp3", 5);
    EXPECT_EQ(SongLine(song, 77), JoinWithSemicolons(song) + "77;");
    // A stray ";" or line break becomes its token, so the line keeps its field count.
    slide[14] = "one;two\r\nthree";
    std::string line = SlideLine(slide, 1);
    // The count stays fixed only if the escaped caption adds no ";" of its own, and no line break
    // may survive into the line.
    EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 41);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The builders reject the other record kind's fields with TessError rather than writing a
    // malformed line.
    EXPECT_THROW(SlideLine(song, 1), TessError);
    EXPECT_THROW(SongLine(slide, 1), TessError);
    // Background lines carry id, path, size and offset. The logo line puts "LogoFileName:" before
    // path, size and offset. The end line leaves its second field empty before the offset.
    EXPECT_EQ(BackgroundLine("4", "/pics/bg.png", 12, 300), "4;/pics/bg.png;12;300;");
    EXPECT_EQ(LogoLine("/pics/l.png", 9, 312), "LogoFileName:/pics/l.png;9;312;");
    EXPECT_EQ(EndLine(1234), "END OF Screensaver;;1234;");
}

// Whatever field the build escapes, the reader gives back as it was; captions stay escaped, as
// the lists hold them.
TEST(PayloadText, EveryEscapedFieldReadsBackAsWritten) {
    // Semicolons go into the picture name, the folder, the background path, the song name and the
    // logo path, so every escaped field is covered.
    auto slide = testing::SlideFields("1", "Sea; at dawn.jpg", 10, "/bg;s/one.png");
    slide[kSlideFolder] = "/photos/2024; summer";
    // The caption is escaped before it is stored here, so the read-back table is compared with the
    // escaped form.
    slide[kSlideMessage] = EscapeCaption("one;two\r\nthree");
    auto song = testing::SongFields("1", "Rock; live.mp3", 5);
    PayloadIndexLines index;
    index.SlideLines = {SlideLine(slide, 100)};
    index.SongLines = {SongLine(song, 110)};
    index.BackgroundLines = {BackgroundLine("1", "/bg;s/one.png", 3, 115)};
    index.OptionsBlock =
        std::string(kOptionsMarker) + "\r\n" + LogoLine("/logo;s/l.png", 4, 118) + "\r\n";
    const PayloadTables tables =
        ParsePayloadText(ComposeIndexText(index) + std::string(kEndLinePrefix), false);
    ASSERT_EQ(tables.SlideTable.size(), 1u);
    // Fields are compared one by one so that a failure names the field that was changed.
    for (size_t field = 0; field < slide.size(); ++field)
        EXPECT_EQ(tables.SlideTable[0][field], slide[field]) << "slide field " << field;
    ASSERT_EQ(tables.MusicTable.size(), 1u);
    for (size_t field = 0; field < song.size(); ++field)
        EXPECT_EQ(tables.MusicTable[0][field], song[field]) << "song field " << field;
    ASSERT_EQ(tables.BackTable.size(), 1u);
    EXPECT_EQ(tables.BackTable[0][kBackPath], "/bg;s/one.png");
    ASSERT_TRUE(tables.HasLogo());
    EXPECT_EQ(tables.Logo->Path, "/logo;s/l.png");
}

TEST(PayloadWriter, WritesTheSameBytesAsTheLayoutByHand) {
    ScratchFolder folder;
    const std::string templateBytes = testing::PatternBytes(5000, 1);
    // One byte range over a chunk makes the copy loop write a second, partial chunk.
    const std::string picture = testing::PatternBytes(kCopyChunkSize + 321, 2);  // > one chunk
    const std::string song = testing::PatternBytes(700, 3);
    const std::string background = testing::PatternBytes(90, 4);
    const std::string logo = testing::PatternBytes(40, 5);
    testing::WriteBytes(folder.File("tessplay"), templateBytes);
    testing::WriteBytes(folder.File("a.jpg"), picture);
    testing::WriteBytes(folder.File("m.mp3"), song);
    testing::WriteBytes(folder.File("bg.png"), background);
    // A zero-byte file must still get an offset and a size of 0.
    testing::WriteBytes(folder.File("empty.gif"), "");
    testing::WriteBytes(folder.File("logo.png"), logo);

    const auto slide1 = testing::SlideFields("1", "a.jpg", picture.size(), folder.File("bg.png"));
    const auto slide2 = testing::SlideFields("2", "empty.gif", 0);
    const auto blank = testing::BlankSlideFields("3", "");
    const auto song1 = testing::SongFields("1", "m.mp3", song.size());

    // HandMadePayload builds the expected file without the writer. Append returns the offset where
    // each file's bytes start, and Finish adds the index lines in the order given.
    HandMadePayload expected(templateBytes);
    long long p1 = expected.Append(picture);
    long long p2 = expected.Append("");
    long long m1 = expected.Append(song);
    long long b1 = expected.Append(background);
    long long l1 = expected.Append(logo);
    expected.Finish({
        JoinWithSemicolons(slide1) + std::to_string(p1) + ";",
        JoinWithSemicolons(slide2) + std::to_string(p2) + ";",
        JoinWithSemicolons(blank),
        "Corvanel LLC - Pictavion - Music starts",
        JoinWithSemicolons(song1) + std::to_string(m1) + ";",
        "Corvanel LLC - Pictavion - BackPicture starts",
        "1;" + folder.File("bg.png") + ";90;" + std::to_string(b1) + ";",
        "Corvanel LLC - Pictavion - Options starts",
        "Name:Sea",
        "LogoFileName:" + folder.File("logo.png") + ";40;" + std::to_string(l1) + ";",
    });

    // The appends below must follow the same order as the expected layout, since each offset
    // depends on everything written before it.
    PayloadWriter writer(folder.File("Sea.scr"));
    ASSERT_TRUE(writer.WriteTemplateFile(folder.File("tessplay")));
    auto a = writer.AppendFile(folder.File("a.jpg"));
    auto e = writer.AppendFile(folder.File("empty.gif"));
    auto m = writer.AppendFile(folder.File("m.mp3"));
    auto b = writer.AppendFile(folder.File("bg.png"));
    auto l = writer.AppendFile(folder.File("logo.png"));
    // Each result holds the file's offset and size. An empty result would mean the copy was
    // stopped.
    ASSERT_TRUE(a && e && m && b && l);
    EXPECT_EQ(a->Offset, p1);
    EXPECT_EQ(a->Size, static_cast<std::int32_t>(picture.size()));
    EXPECT_EQ(e->Size, 0);
    PayloadIndexLines index;
    index.SlideLines = {SlideLine(slide1, a->Offset), SlideLine(slide2, e->Offset),
                        SlideLine(blank, std::nullopt)};
    index.SongLines = {SongLine(song1, m->Offset)};
    index.BackgroundLines = {BackgroundLine("1", folder.File("bg.png"), b->Size, b->Offset)};
    index.OptionsBlock = "Corvanel LLC - Pictavion - Options starts\r\nName:Sea\r\n" +
                         LogoLine(folder.File("logo.png"), l->Size, l->Offset) + "\r\n";
    writer.Finish(ComposeIndexText(index));

    EXPECT_TRUE(testing::ReadBytes(folder.File("Sea.scr")) == expected.bytes);
    // Seven entries: the six input files plus Sea.scr, so nothing else was left behind.
    EXPECT_EQ(EntriesIn(folder.Path()), 7u);  // no partial file left beside it
    EXPECT_NE(std::filesystem::status(folder.File("Sea.scr")).permissions() &
                  std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);
    // The finished file must also parse: three slide rows, with the logo offset read back as text.
    std::optional<PayloadTables> tables = ReadPayload(folder.File("Sea.scr"), false);
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->SlideTable.size(), 3u);
    EXPECT_EQ(tables->Logo->Offset, std::to_string(l1));
}

// With no index lines, both marker lines are still written. The end line gives 8, the length of
// "TEMPLATE", which is where the index text starts.
TEST(PayloadWriter, AnEmptyIndexStillHasEveryMarker) {
    ScratchFolder folder;
    PayloadWriter writer(folder.File("e.scr"));
    writer.WriteTemplateBytes("TEMPLATE");
    writer.Finish(ComposeIndexText({}));
    EXPECT_EQ(testing::ReadBytes(folder.File("e.scr")),
              "TEMPLATE"
              "Corvanel LLC - Pictavion - Music starts\r\n"
              "Corvanel LLC - Pictavion - BackPicture starts\r\n"
              "END OF Screensaver;;8;\r\n" +
                  std::string("\x08\x00\x0b\x00", 4) + "8         " + std::string(1, '\0'));
}

// The first block leaves scope after an append but without Finish.
TEST(PayloadWriter, AnAbandonedBuildLeavesNothingAndKeepsTheOldFile) {
    ScratchFolder folder;
    testing::WriteBytes(folder.File("Sea.scr"), "old build");
    testing::WriteBytes(folder.File("big.avi"), testing::PatternBytes(3 * kCopyChunkSize, 6));
    {
        PayloadWriter writer(folder.File("Sea.scr"));
        writer.WriteTemplateBytes("T");
        writer.AppendFile(folder.File("big.avi"));
        // Leaving the scope without Finish, as a failed build does.
    }
    // The earlier Sea.scr keeps its contents, and only the two files written by the test remain.
    EXPECT_EQ(testing::ReadBytes(folder.File("Sea.scr")), "old build");
    EXPECT_EQ(EntriesIn(folder.Path()), 2u);

    {
        PayloadWriter writer(folder.File("New.scr"));
        writer.WriteTemplateBytes("T");
        // A missing source file throws TessError. After Abandon, any further append throws too.
        EXPECT_THROW(writer.AppendFile(folder.File("missing.jpg")), TessError);
        writer.Abandon();
        EXPECT_THROW(writer.AppendBytes("x"), TessError);
    }
    // An abandoned writer never creates its target.
    EXPECT_FALSE(std::filesystem::exists(folder.File("New.scr")));
    EXPECT_EQ(EntriesIn(folder.Path()), 2u);
}

TEST(PayloadWriter, StopsBetweenChunksWhenAsked) {
    ScratchFolder folder;
    testing::WriteBytes(folder.File("big.avi"), testing::PatternBytes(4 * kCopyChunkSize, 7));
    int asked = 0;
    // The callback answers true on its second call, asking the writer to stop.
    PayloadWriter writer(folder.File("Sea.scr"), [&asked] { return ++asked == 2; });
    writer.WriteTemplateBytes("T");
    EXPECT_FALSE(writer.AppendFile(folder.File("big.avi")).has_value());
    EXPECT_EQ(asked, 2);
    // Two full chunks were written before the stop, so the callback is asked after each chunk, and
    // bytes already copied stay in the count.
    EXPECT_EQ(writer.BytesWritten(), 1 + 2 * kCopyChunkSize);
}

}  // namespace
}  // namespace tess
