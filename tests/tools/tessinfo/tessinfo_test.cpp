// tessinfo end to end: the built program run on files made here.
#include <gtest/gtest.h>

#include <filesystem>

#include "player/payload/byte_copy.h"
#include "player/payload/payload_text.h"
#include "player/payload/payload_writer.h"
#include "tests/player/payload/payload_fixture.h"
#include "tests/support/tool_run.h"
#include "tests/tools/tessinfo/json_check.h"

namespace tess {
namespace {

using testing::JsonReader;
using testing::JsonValue;
using testing::ReadBytes;
using testing::RunTool;
using testing::ScratchFolder;
using testing::ToolResult;

// TESS_BIN_DIR comes from the build as a compile definition and names the folder where the built
// tessinfo program lies.
const std::string kTessinfo = std::string(TESS_BIN_DIR) + "/tessinfo";

// A built file with a hostile name, two items of the same name, an item larger than one copy
// chunk, an empty item, a blank slide, a song, a background and a logo.
class Tessinfo : public ::testing::Test {
  protected:
    // Writes the media files first, then the payload in a fixed order: template bytes, each
    // slide's item in index order, then song, background and logo, and finally the index. Offsets
    // follow from that order: the expected offset 24 for big.avi is the 14 template bytes plus the
    // 10 bytes of evil.bin before it.
    void SetUp() override {
        WriteMedia("evil.bin", evil);
        WriteMedia("big.avi", big);
        WriteMedia("empty.gif", "");
        WriteMedia("first.jpg", first);
        WriteMedia("second.jpg", second);
        WriteMedia("song.mp3", song);
        WriteMedia("bg.png", background);
        WriteMedia("logo.png", logo);

        PayloadWriter writer(built());
        writer.WriteTemplateBytes("TEMPLATE BYTES");
        // The stored names are chosen to cause trouble: "../evil" points out of any extraction
        // folder, slides 4 and 5 share "a.jpg", and slide 5 also carries a Windows path.
        std::vector<std::vector<std::string>> slides = {
            testing::SlideFields("1", "../evil", evil.size()),
            testing::SlideFields("2", "big.avi", big.size()),
            testing::SlideFields("3", "empty.gif", 0),
            testing::SlideFields("4", "a.jpg", first.size()),
            testing::SlideFields("5", "a.jpg", second.size(), "C:\\Pics\\bg.png"),
        };
        // media[i] supplies the bytes stored under slides[i]; the file names on disk differ from
        // the stored names, so only the index decides what the tool prints and extracts.
        std::vector<std::string> media = {"evil.bin", "big.avi", "empty.gif", "first.jpg",
                                          "second.jpg"};
        PayloadIndexLines index;
        // Each slide line records the offset at which its item was appended.
        for (size_t i = 0; i < slides.size(); ++i)
            index.SlideLines.push_back(
                SlideLine(slides[i], writer.AppendFile(media_.File(media[i]))->Offset));
        // A blank slide stores no item, so it has no offset; the JSON test sees this as an empty
        // field 40.
        index.SlideLines.push_back(SlideLine(testing::BlankSlideFields("6", ""), std::nullopt));
        StoredItem s = *writer.AppendFile(media_.File("song.mp3"));
        index.SongLines.push_back(SongLine(testing::SongFields("1", "song.mp3", s.Size), s.Offset));
        StoredItem b = *writer.AppendFile(media_.File("bg.png"));
        // The background is tied to slide 5 and keeps its Windows path; extraction uses only its
        // last component, bg.png.
        index.BackgroundLines.push_back(BackgroundLine("5", "C:\\Pics\\bg.png", b.Size, b.Offset));
        StoredItem l = *writer.AppendFile(media_.File("logo.png"));
        // Name mixes a quote, a backslash, a tab and byte 0x01 to test escaping; Address holds a
        // line-break token; LoadFlash 1 decodes as "not loaded", LoadRealPlayer 2 as "loaded", and
        // FileType 1 as "slideshow". The logo line records its own size and offset.
        index.OptionsBlock =
            "Corvanel LLC - Pictavion - Options starts\r\n"
            "Name:Say \"hi\" \\ now\ttab\x01\r\n"
            "Address:1 Shore Rd|*{!VBCRLF!}*ASC-13*|Bay\r\n"
            "ShuffleSlides:1\r\n"
            "LoadFlash:1\r\n"
            "LoadRealPlayer:2\r\n"
            "FileType:1\r\n" +
            LogoLine("/home/ann/logo.png", l.Size, l.Offset) + "\r\n";
        // The index text goes after every item, so all the offsets above are already known when it
        // is written.
        writer.Finish(ComposeIndexText(index));
    }

    void WriteMedia(const std::string& name, std::string_view bytes) {
        testing::WriteBytes(media_.File(name), bytes);
    }
    // The built file lives in `scratch`, while its sources live in the separate `media_` folder.
    std::string built() const { return scratch.File("Sea.scr"); }
    ToolResult Run(const std::vector<std::string>& args) {
        return RunTool(kTessinfo, args, scratch);
    }

    ScratchFolder scratch;
    ScratchFolder media_;
    const std::string evil = testing::PatternBytes(10, 1);
    // Three full copy chunks plus 5 bytes, so copying the item ends on a partial chunk.
    const std::string big = testing::PatternBytes(kCopyChunkSize * 3 + 5, 2);
    const std::string first = testing::PatternBytes(20, 3);
    const std::string second = testing::PatternBytes(30, 4);
    const std::string song = testing::PatternBytes(40, 5);
    const std::string background = testing::PatternBytes(50, 6);
    const std::string logo = testing::PatternBytes(60, 7);
};

TEST_F(Tessinfo, ListsWhatABuiltFileHolds) {
    ToolResult result = Run({built()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("6 slides, 1 song, 1 background picture, logo"), std::string::npos)
        << result.out;
    // The text listing shows each item's stored name, size and offset, numbered from 1.
    EXPECT_NE(result.out.find("#2  big.avi  " + std::to_string(big.size()) + " bytes at offset 24"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("#6  Blank"), std::string::npos);
    // The background is listed under the slide it belongs to, with its original Windows path.
    EXPECT_NE(result.out.find("slide #5  C:\\Pics\\bg.png  50 bytes"), std::string::npos);
    // Option values say what they mean: tokens become text, "1" on a component line means the
    // player leaves it out.
    EXPECT_NE(result.out.find("  Name: Say \"hi\" \\ now\ttab\x01\n"), std::string::npos)
        << result.out;
    // The line-break token becomes a newline followed by 11 spaces, the width of "  Address: " (2
    // + 8 + 1), so the next line lines up under the value.
    EXPECT_NE(result.out.find("  Address: 1 Shore Rd\n           Bay\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("  Flash: not loaded\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("  Built as: slideshow\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("  Users may shuffle slides: yes\n"), std::string::npos);
    // Neither the raw token nor the raw option key may appear in the text listing.
    EXPECT_EQ(result.out.find("VBCRLF"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("loadflash"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Logo: /home/ann/logo.png  60 bytes"), std::string::npos);
}

TEST_F(Tessinfo, JsonHoldsTheRawFields) {
    ToolResult result = Run({"--json", built()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    JsonValue json = JsonReader::Parse(result.out);
    EXPECT_TRUE(json["payload"].boolean);
    ASSERT_EQ(json["slides"].items.size(), 6u);
    for (const JsonValue& slide : json["slides"].items)
        EXPECT_EQ(slide.items.size(), 41u);
    EXPECT_EQ(json["slides"][1][1].text, "big.avi");
    EXPECT_EQ(json["slides"][1][40].text, "24");
    EXPECT_EQ(json["slides"][5][40].text, "");  // blank: no offset
    ASSERT_EQ(json["songs"].items.size(), 1u);
    // A built file gives 9 fields per song, against 8 in the project file below.
    EXPECT_EQ(json["songs"][0].items.size(), 9u);
    ASSERT_EQ(json["backgrounds"].items.size(), 1u);
    EXPECT_EQ(json["backgrounds"][0][1].text, "C:\\Pics\\bg.png");
    EXPECT_EQ(json["options"]["name"].text, "Say \"hi\" \\ now\ttab\x01");
    // The options object keeps the raw values, tokens included, under lowercased keys;
    // decodedOptions holds what they mean.
    EXPECT_EQ(json["options"]["address"].text, "1 Shore Rd|*{!VBCRLF!}*ASC-13*|Bay");
    EXPECT_EQ(json["options"]["loadflash"].text, "1");
    // The logo is absent from the options and appears instead as its own three-item array, of
    // which the name and size are checked.
    EXPECT_EQ(json["options"].members.count("logofilename"), 0u);
    // Beside the raw values, what they mean.
    EXPECT_EQ(json["decodedOptions"]["name"].text, "Say \"hi\" \\ now\ttab\x01");
    EXPECT_EQ(json["decodedOptions"]["address"].text, "1 Shore Rd\nBay");
    EXPECT_EQ(json["decodedOptions"]["loadflash"].text, "not loaded");
    EXPECT_EQ(json["decodedOptions"]["loadrealplayer"].text, "loaded");
    EXPECT_EQ(json["decodedOptions"]["shuffleslides"].text, "yes");
    EXPECT_EQ(json["decodedOptions"]["filetype"].text, "slideshow");
    EXPECT_EQ(json["decodedOptions"].members.count("logofilename"), 0u);
    ASSERT_EQ(json["logo"].items.size(), 3u);
    EXPECT_EQ(json["logo"][0].text, "/home/ann/logo.png");
    EXPECT_EQ(json["logo"][1].text, "60");
}

TEST_F(Tessinfo, ExtractKeepsEveryNameInsideTheFolder) {
    const std::string out = scratch.File("out");
    std::filesystem::create_directory(out);
    // Taken before extraction starts, so the song has to be written as "song (2).mp3".
    testing::WriteBytes(out + "/song.mp3", "kept");  // already there: never overwritten
    ToolResult result = Run({"--extract", out, built()});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    // `bytes` refers to the fixture's strings rather than copying them.
    struct Expected {
        std::string name;
        const std::string& bytes;
    } expected[] = {
        {"evil", evil},  // "../evil" stays inside
        {"big.avi", big},       {"a.jpg", first},       {"a (2).jpg", second},  // the clash
        {"song (2).mp3", song}, {"bg.png", background},  // last component of a Windows path
        {"logo.png", logo},
    };
    for (const Expected& e : expected)
        EXPECT_TRUE(ReadBytes(out + "/" + e.name) == e.bytes) << e.name;
    // An empty item still produces an empty file.
    EXPECT_EQ(std::filesystem::file_size(out + "/empty.gif"), 0u);
    EXPECT_EQ(ReadBytes(out + "/song.mp3"), "kept");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(out))
        ++files;
    // Seven checked above plus empty.gif make eight written files, and the kept song.mp3 makes
    // nine.
    EXPECT_EQ(files, 9u);  // the eight written and the one that was there; nothing for the blank
    // Nothing may land in the scratch root, where "../evil" would point from out.
    EXPECT_FALSE(std::filesystem::exists(scratch.File("evil")));
}

TEST(TessinfoInput, FilesWithoutPayloadAndBadInput) {
    ScratchFolder scratch;
    // 100 zero bytes carry no payload; this is reported with exit code 0, not treated as an error.
    testing::WriteBytes(scratch.File("plain.scr"), std::string(100, '\0'));
    ToolResult plain = RunTool(kTessinfo, {scratch.File("plain.scr")}, scratch);
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_NE(plain.out.find("no payload"), std::string::npos);
    ToolResult json = RunTool(kTessinfo, {"--json", scratch.File("plain.scr")}, scratch);
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_FALSE(JsonReader::Parse(json.out)["payload"].boolean);

    // A slide line with only two fields, too short to read.
    testing::HandMadePayload shortLine("T");
    shortLine.Finish({"1;a.jpg;", "Corvanel LLC - Pictavion - Music starts"});
    testing::WriteBytes(scratch.File("short.scr"), shortLine.bytes);

    testing::HandMadePayload outside("T");
    // The slide claims 500 bytes at offset 0, more than this small file holds, so extracting it
    // must fail.
    outside.Finish({testing::JoinWithSemicolons(testing::SlideFields("1", "a.jpg", 500)) + "0;",
                    "Corvanel LLC - Pictavion - Music starts",
                    "Corvanel LLC - Pictavion - BackPicture starts"});
    testing::WriteBytes(scratch.File("outside.scr"), outside.bytes);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{scratch.File("short.scr")}, "Error in Decompiler::StartSaver : (9) "},
        {{"--json", scratch.File("short.scr")}, "Error in Decompiler::StartSaver : (9) "},
        {{scratch.File("missing.scr")}, "Error in Decompiler::StartSaver : (53) "},
        {{"--extract", scratch.File("o"), scratch.File("outside.scr")}, "slide 1: "},
        {{"--bogus", scratch.File("short.scr")}, "unknown option"},
        {{}, "no file"},
    };
    // Every case must exit with code 2 and write exactly one line to standard error containing its
    // message.
    for (const Case& c : cases) {
        ToolResult result = RunTool(kTessinfo, c.args, scratch);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    // The item that did not fit left no file behind.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.File("o")));
}

TEST(TessinfoInput, ProjectFile) {
    ScratchFolder scratch;
    std::string text;
    auto line = [&text](const std::string& l) { text += l + "\r\n"; };
    line(testing::JoinWithSemicolons(testing::SlideFields("1", "sea.jpg", 2048)));
    line(testing::JoinWithSemicolons(testing::BlankSlideFields("2", "")));
    // A "*" line separates each list from the section header that follows it.
    line("*");
    line("Corvanel LLC - Pictavion - Music starts");
    line(testing::JoinWithSemicolons(testing::SongFields("1", "waves.mp3", 99)));
    line("*");
    line("Corvanel LLC - Pictavion - Options starts");
    // The options are given in a fixed order, four empty lines included. LoadFlash 1 decodes as
    // "not loaded", LoadMediaPlayer 0 as "loaded", and FileType -1 as "not built yet".
    for (const char* option : {"Name:Sea",
                               "BusinessName:",
                               "WebSite:",
                               "Email:",
                               "Phone:",
                               "Address:",
                               "AdditionalInfo:",
                               "AllowScrolling:1",
                               "AllowScrollingMusic:0",
                               "ShuffleSlides:0",
                               "ShuffleMusic:0",
                               "Logo:",
                               "",
                               "",
                               "",
                               "",
                               "LoadFlash:1",
                               "LoadRealPlayer:0",
                               "LoadMediaPlayer:0",
                               "FileType:-1"})
        line(option);
    testing::WriteBytes(scratch.File("Sea.TVP"), text);

    ToolResult listing = RunTool(kTessinfo, {scratch.File("Sea.TVP")}, scratch);
    ASSERT_EQ(listing.exitCode, 0) << listing.err;
    EXPECT_NE(listing.out.find("project file, 2 slides, 1 song"), std::string::npos) << listing.out;
    EXPECT_NE(listing.out.find("#1  sea.jpg"), std::string::npos);

    ToolResult result = RunTool(kTessinfo, {"--json", scratch.File("Sea.TVP")}, scratch);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    JsonValue json = JsonReader::Parse(result.out);
    EXPECT_TRUE(json["project"].boolean);
    ASSERT_EQ(json["slides"].items.size(), 2u);
    // A project file stores no items, so its slides have no offset field: 40 fields here, against
    // 41 in a built file.
    EXPECT_EQ(json["slides"][0].items.size(), 40u);
    EXPECT_EQ(json["slides"][0][4].text, "2048");
    ASSERT_EQ(json["songs"].items.size(), 1u);
    EXPECT_EQ(json["songs"][0].items.size(), 8u);
    EXPECT_EQ(json["options"]["name"].text, "Sea");
    EXPECT_EQ(json["options"]["allowscrolling"].text, "1");
    EXPECT_EQ(json["options"]["loadflash"].text, "1");
    EXPECT_EQ(json["decodedOptions"]["loadflash"].text, "not loaded");
    EXPECT_EQ(json["decodedOptions"]["loadmediaplayer"].text, "loaded");
    EXPECT_EQ(json["decodedOptions"]["filetype"].text, "not built yet");
    // This checks the text listing run above, not the JSON output.
    EXPECT_NE(listing.out.find("  Windows Media Player: loaded\n"), std::string::npos)
        << listing.out;

    ToolResult extract =
        RunTool(kTessinfo, {"--extract", scratch.File("o"), scratch.File("Sea.TVP")}, scratch);
    // A project file holds only an index and no stored items, so extraction is an error with exit
    // code 2.
    EXPECT_EQ(extract.exitCode, 2);
    EXPECT_NE(extract.err.find("holds no media"), std::string::npos);
}

}  // namespace
}  // namespace tess
