/*
 * These tests check the command-line layer one table at a time. HostCommandLine rewrites X
 * screensaver arguments into slash switches, and IsRootForm flags the root forms. SelectRunMode
 * maps a switch line, the program's own path and a flash flag to a mode, its label and the handle
 * text. ParseWindowHandle turns that text into a 32-bit window id or throws TessError. Every check
 * prints its input, so a failing row is named.
 */
#include "player/app/command_line.h"

#include <gtest/gtest.h>

#include "common/error_report.h"

namespace tess {
namespace {

TEST(HostCommandLine, TurnsXScreenSaverFormsIntoSwitches) {
    // rootForm is true only for a lone -root or --root, because a following window id turns the
    // line into a preview. A --window-id with no value still gives a bare /p.
    struct Case {
        std::vector<std::string> arguments;
        const char* line;
        bool rootForm;
    } cases[] = {
        {{}, "", false},
        {{"/s"}, "/s", false},
        {{"/c:1234"}, "/c:1234", false},
        {{"/p", "1234"}, "/p 1234", false},
        {{"-root"}, "/s", true},
        {{"--root"}, "/s", true},
        {{"-window-id", "0x200E22"}, "/p 0x200E22", false},
        {{"--window-id", "4711"}, "/p 4711", false},
        // The settings dialog's preview adds the id to the programs line's own --root.
        {{"--root", "--window-id", "0x80000C"}, "/p 0x80000C", false},
        {{"--window-id"}, "/p", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HostCommandLine(c.arguments), c.line) << c.line;
        EXPECT_EQ(IsRootForm(c.arguments), c.rootForm) << c.line;
    }
}

TEST(SelectRunMode, FollowsTheSwitchTable) {
    // The switch is read without regard to case and with surrounding spaces trimmed, and an empty
    // or unknown switch falls to Configure. A path ending in .exe, in any case, gives Slideshow
    // for every switch but /d, and the flash flag turns /d into Configure, or into Slideshow for
    // an .exe path. A path named just exe, with no dot, stays in Run.
    struct Case {
        const char* line;
        const char* ownPath;
        bool flash;
        RunMode mode;
        const char* word;
        // The handle keeps the text after the switch as it stands: after /p or /a it includes the
        // leading space, after /c: it starts past the colon, and it is absent when the switch
        // carries none.
        std::optional<std::string> handle;
    } cases[] = {
        {"/s", "/opt/Show.scr", false, RunMode::Run, "Run mode", std::nullopt},
        {"  /S  ", "/opt/Show.scr", false, RunMode::Run, "Run mode", std::nullopt},
        {"/p 1234", "/opt/Show.scr", false, RunMode::Preview, "Display Properties", " 1234"},
        {"/p", "/opt/Show.scr", false, RunMode::Preview, "Display Properties", ""},
        {"/c", "/opt/Show.scr", false, RunMode::Configure, "Configure Screensaver", std::nullopt},
        {"/c:5678", "/opt/Show.scr", false, RunMode::Configure, "Configure Screensaver", "5678"},
        {"/C:0x10", "/opt/Show.scr", false, RunMode::Configure, "Configure Screensaver", "0x10"},
        {"", "/opt/Show.scr", false, RunMode::Configure, "Configure Screensaver", std::nullopt},
        {"/x", "/opt/Show.scr", false, RunMode::Configure, "Configure Screensaver", std::nullopt},
        {"/a 1234", "/opt/Show.scr", false, RunMode::SetPassword, "Set Password", " 1234"},
        {"/d", "/opt/Show.scr", false, RunMode::Developer, "Developer Mode", std::nullopt},
        {"/d", "/opt/Show.scr", true, RunMode::Configure, "Configure Screensaver", std::nullopt},
        // A slideshow file is a slideshow whatever the switch, except for "/d".
        {"/s", "/opt/Show.EXE", false, RunMode::Slideshow, "Slideshow mode", std::nullopt},
        {"/p 12", "/opt/show.Exe", false, RunMode::Slideshow, "Slideshow mode", std::nullopt},
        {"", "/opt/show.exe", false, RunMode::Slideshow, "Slideshow mode", std::nullopt},
        {"/d", "/opt/Show.exe", false, RunMode::Developer, "Developer Mode", std::nullopt},
        {"/d", "/opt/Show.exe", true, RunMode::Slideshow, "Slideshow mode", std::nullopt},
        {"/s", "/opt/exe", false, RunMode::Run, "Run mode", std::nullopt},
    };
    for (const Case& c : cases) {
        // Mode, word and handle are compared separately, so the failure message shows which one
        // differs.
        RunPlan plan = SelectRunMode(c.line, c.ownPath, c.flash);
        EXPECT_EQ(plan.Mode, c.mode) << c.line << " " << c.ownPath;
        EXPECT_EQ(plan.ModeWord, c.word) << c.line << " " << c.ownPath;
        EXPECT_EQ(plan.HandleText, c.handle) << c.line << " " << c.ownPath;
    }
}

TEST(ParseWindowHandle, ReadsDecimalAndHexadecimalIds) {
    struct Case {
        const char* text;
        // Decimal and hexadecimal with 0x or 0X are both accepted, surrounding spaces are trimmed,
        // and the full range up to 0xFFFFFFFF fits.
        std::uint32_t id;
    } cases[] = {
        {"1234", 1234},
        {" 1234 ", 1234},
        {"0x200E22", 0x200E22},
        {"0X80000c", 0x80000C},
        {"0", 0},
        {"4294967295", 0xFFFFFFFFu},
        {"0xFFFFFFFF", 0xFFFFFFFFu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseWindowHandle(c.text), c.id) << c.text;
}

TEST(ParseWindowHandle, RejectsWhatIsNoWindowId) {
    struct Case {
        const char* text;
        // Malformed text, including a sign, a bare 0x or an inner space, throws errTypeMismatch. A
        // well-formed number above 0xFFFFFFFF throws error number 6 instead.
        int number;
    } cases[] = {
        {"", errTypeMismatch},      {"   ", errTypeMismatch},  {"abc", errTypeMismatch},
        {"12abc", errTypeMismatch}, {"-5", errTypeMismatch},   {"+5", errTypeMismatch},
        {"0x", errTypeMismatch},    {"0xZZ", errTypeMismatch}, {"1 2", errTypeMismatch},
        {"4294967296", 6},          {"0x100000000", 6},        {"99999999999999999999999", 6},
    };
    for (const Case& c : cases) {
        try {
            ParseWindowHandle(c.text);
            // Reached only when no exception was thrown; an exception other than TessError leaves
            // the loop and fails the test.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const TessError& error) {
            EXPECT_EQ(error.Number(), c.number) << c.text;
        }
    }
}

}  // namespace
}  // namespace tess
