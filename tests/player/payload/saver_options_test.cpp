/*
 * Tests how option lines are read and how the values derived from them are used. ApplyOptionLine
 * splits each "key:value" line at its first colon, matches the key whatever its case, and updates
 * SaverOptions, the logo record and the list of entries in the PayloadTables it is given.
 * ReadShuffleFlags combines a build's shuffle permission with the user's stored choice for one
 * program, and the path helpers name the saver file and the program.
 */
#include "player/payload/saver_options.h"

#include <gtest/gtest.h>

#include "common/settings_store.h"
#include "player/payload/payload_reader.h"

namespace tess {
namespace {

// Feeds the lines in order to one fresh PayloadTables, the same way a reader applies an options
// block.
PayloadTables ReadLines(std::initializer_list<std::string_view> lines) {
    PayloadTables tables;
    for (std::string_view line : lines)
        ApplyOptionLine(line, tables);
    return tables;
}

TEST(SaverOptions, EveryKeyOfTheBlock) {
    PayloadTables tables = ReadLines({
        "Name:Sea: and sky",
        "BUSINESSNAME:Waves Ltd",
        "WebSite:http://waves.example",
        "Email:ann@waves.example",
        "Phone:+1 555",
        "Address:1 Shore Rd|*{!VBCRLF!}*|Bay",
        "AdditionalInfo:a|*{!VBCRLF!}*ASC-13*|b|*{!VBCRLF!}*|c",
        "AllowScrolling:1",
        "AllowScrollingMusic:1.6",
        "ShuffleSlides:1",
        "ShuffleMusic:x",
        "Logo:/home/ann/logo.png",
        "",
        "reserved line",
        "Unknown:7",
        "LoadFlash:0",
        "LoadRealPlayer:2",
        "FileType:1",
        "logofilename:/home/ann/LogoFileName:x.png;123;4567;",
    });
    const SaverOptions& o = tables.Options;
    // Only the first colon separates key from value, so the value keeps its own colon.
    EXPECT_EQ(o.Name, "Sea: and sky");
    EXPECT_EQ(o.BusinessName, "Waves Ltd");
    EXPECT_EQ(o.WebSite, "http://waves.example");
    EXPECT_EQ(o.Email, "ann@waves.example");
    EXPECT_EQ(o.Phone, "+1 555");
    // The token with bars on both sides becomes a CRLF line break.
    EXPECT_EQ(o.Address, "1 Shore Rd\r\nBay");
    // Only the shorter token is restored here; the current one stays for the dialog to restore.
    EXPECT_EQ(o.AdditionalInfo, "a|*{!VBCRLF!}*ASC-13*|b\r\nc");
    EXPECT_EQ(o.AllowScrolling, 1);
    // A fractional value is rounded: "1.6" gives 2, while "x" gives 0.
    EXPECT_EQ(o.AllowScrollingMusic, 2);
    EXPECT_EQ(o.ShuffleSlides, 1);
    EXPECT_EQ(o.ShuffleMusic, 0);
    EXPECT_EQ(o.Logo, "/home/ann/logo.png");
    // Component lines are inverted, so "0" and "2" both mean load.
    EXPECT_TRUE(o.LoadFlash);
    EXPECT_TRUE(o.LoadRealPlayer);
    EXPECT_FALSE(o.LoadMediaPlayer);  // no line: not loaded
    EXPECT_EQ(o.FileType, 1);
    ASSERT_TRUE(tables.HasLogo());
    // Only the first "LogoFileName:" goes, whatever its case.
    EXPECT_EQ(tables.Logo->Path, "/home/ann/LogoFileName:x.png");
    EXPECT_EQ(tables.Logo->Size, "123");
    EXPECT_EQ(tables.Logo->Offset, "4567");
    // Nineteen lines went in. The empty line and "reserved line" have no colon, which leaves 17
    // entries, with keys stored in lowercase.
    EXPECT_EQ(tables.OptionEntries.size(), 17u);  // the two lines without ":" are not entries
    EXPECT_EQ(tables.OptionEntries[1].first, "businessname");
}

// Only values that read as 1 ("1", "1.0", " 1") turn loading off. Anything else, including empty,
// "0.6" and "abc", leaves the component loaded.
TEST(SaverOptions, ComponentLinesAreInverted) {
    struct Case {
        std::string_view value;
        bool load;
    } cases[] = {{"0", true},    {"1", false},  {"2", true},   {"", true},
                 {"1.0", false}, {"0.6", true}, {" 1", false}, {"abc", true}};
    for (const Case& c : cases) {
        PayloadTables tables = ReadLines({"LoadMediaPlayer:" + std::string(c.value)});
        EXPECT_EQ(tables.Options.LoadMediaPlayer, c.load) << "'" << c.value << "'";
    }
}

TEST(ShuffleFlags, NeedTheBuildsPermissionAndTheUsersChoice) {
    struct Case {
        long long allowed;
        const char* setting;  // nullptr: never stored
        bool on;
    } cases[] = {{1, "1", true},  {1, "0", false},  {1, nullptr, false}, {0, "1", false},
                 {2, "1", false}, {1, "1.0", true}, {1, "yes", false}};
    for (const Case& c : cases) {
        auto store = MakeMemorySettingsStore();
        if (c.setting) {
            store->Write("sea", "frmConfigure", "ShuffleSlides", c.setting);
            store->Write("sea", "frmConfigure", "ShuffleMusic", c.setting);
        }
        SaverOptions options;
        options.ShuffleSlides = c.allowed;
        options.ShuffleMusic = c.allowed;
        ShuffleFlags flags = ReadShuffleFlags(options, *store, "sea");
        EXPECT_EQ(flags.ShuffleSlidesOn, c.on) << c.allowed << " " << (c.setting ? c.setting : "-");
        EXPECT_EQ(flags.ShuffleMusicOn, c.on);
    }
    // The two are independent, and another program's setting does not count.
    auto store = MakeMemorySettingsStore();
    store->Write("sea", "frmConfigure", "ShuffleMusic", "1");
    store->Write("other", "frmConfigure", "ShuffleSlides", "1");
    SaverOptions options;
    options.ShuffleSlides = 1;
    options.ShuffleMusic = 1;
    ShuffleFlags flags = ReadShuffleFlags(options, *store, "sea");
    EXPECT_FALSE(flags.ShuffleSlidesOn);
    EXPECT_TRUE(flags.ShuffleMusicOn);
}

TEST(SaverPath, DefaultAndAppName) {
    // A ".scr" path stays as it is. Otherwise ".scr" replaces the extension or is added, and
    // doubled slashes after the leading "//" collapse to one.
    EXPECT_EQ(DefaultSaverPath("/home/ann/savers/Sea.scr"), "/home/ann/savers/Sea.scr");
    EXPECT_EQ(DefaultSaverPath("/home/ann/savers/tessplay"), "/home/ann/savers/tessplay.scr");
    EXPECT_EQ(DefaultSaverPath("//srv//share/Sea.exe"), "//srv/share/Sea.scr");
    // Only the directory and the last extension are dropped, so inner dots remain.
    EXPECT_EQ(ProgramAppName("/home/ann/My.Show.exe"), "My.Show");
    EXPECT_EQ(ProgramAppName("tessplay"), "tessplay");
}

}  // namespace
}  // namespace tess
