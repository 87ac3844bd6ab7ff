// Reading setup.lst in the setup program: what our packages write (with and without the Flash
// component), damaged lists and names that would leave the package folder.
#include <gtest/gtest.h>

#include "maker/saver_build/package/setup_list.h"
#include "setup/setup_list_reader.h"

namespace tess::setup {
namespace {

// List goes through the same SetupListText the package step uses, so the reader is tested on
// exactly what packages write. The program file ends in .exe for a slideshow and .scr otherwise.
std::string List(int cabFormat, bool slideshow, const std::string& title) {
    SetupListInput input;
    input.file = slideshow ? "Show.exe" : "Show.scr";
    input.name = "Show";
    input.cabFormat = cabFormat;
    input.title = title;
    input.slideshow = slideshow;
    return SetupListText(input);
}

// Format 0 gives the cabinet Setup.CAB, while format 1 names it after the show, Show.CAB. An empty
// title falls back to the name, "Show".
TEST(ReadSetupList, ReadsWhatThePackageWrites) {
    SetupListRead saver = ReadSetupList(List(0, false, "My Saver"));
    ASSERT_EQ(saver.problem, "");
    EXPECT_EQ(saver.plan.cabinet, "Setup.CAB");
    EXPECT_EQ(saver.plan.program, "Show.scr");
    EXPECT_EQ(saver.plan.title, "My Saver");
    EXPECT_FALSE(saver.plan.slideshow);

    SetupListRead show = ReadSetupList(List(1, true, ""));
    ASSERT_EQ(show.problem, "");
    EXPECT_EQ(show.plan.cabinet, "Show.CAB");
    EXPECT_EQ(show.plan.program, "Show.exe");
    EXPECT_EQ(show.plan.title, "Show");
    EXPECT_TRUE(show.plan.slideshow);
}

// Each variant changes one part of the shared Flash line: the component name, a path that climbs
// out, the $(Shared) mark, or the section header. Any change turns flashComponent off. The problem
// stays empty, so such lists still install, only without Flash.
TEST(ReadSetupList, FlashComponentOnlyFromItsSharedLine) {
    SetupListInput input;
    input.file = "Show.scr";
    input.name = "Show";
    input.flash = FileFacts{"1/2/2026 4:05:06 AM", 28000000, "0.6.0"};
    const std::string withFlash = SetupListText(input);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = withFlash;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::pair<std::string, bool> cases[] = {
        {withFlash, true},
        // Older packages have no such line and install as before.
        {List(0, false, "T"), false},
        {replaced("File2=@flash,", "File2=@Flash.ocx,"), false},
        {replaced("File2=@flash,", "File2=@../flash,"), false},
        {replaced("$(Shared),", ","), false},
        {replaced("[Setup1 Files]", "[Other]"), false},
    };
    for (const auto& [text, flash] : cases) {
        const SetupListRead read = ReadSetupList(text);
        ASSERT_EQ(read.problem, "");
        EXPECT_EQ(read.plan.program, "Show.scr");
        EXPECT_EQ(read.plan.flashComponent, flash) << text;
    }
}

// Every variant must give a non-empty problem: an empty list, text cut at 80 characters, binary
// bytes, or a cabinet or program name that climbs up, is absolute, is empty or is missing.
TEST(ReadSetupList, DamagedOrHostileListsAreRefused) {
    const std::string good = List(0, false, "T");
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"cut after the bootstrap", good.substr(0, 80)},
        {"binary", std::string("\x7f"
                               "ELF\0\0\0",
                               7)},
        {"cabinet up", replaced("CabFile=Setup.CAB", "CabFile=../Setup.CAB")},
        {"cabinet absolute", replaced("CabFile=Setup.CAB", "CabFile=/etc/x")},
        {"no cabinet", replaced("CabFile=Setup.CAB", "CabFile=")},
        {"program up", replaced("AppExe=Show.scr", "AppExe=../x")},
        {"program absolute", replaced("AppExe=Show.scr", "AppExe=/etc/x")},
        {"program missing", replaced("AppExe=Show.scr", "")},
    };
    for (const auto& [what, text] : cases)
        EXPECT_NE(ReadSetupList(text).problem, "") << what;
}

}  // namespace
}  // namespace tess::setup
