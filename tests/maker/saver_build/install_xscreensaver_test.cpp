// Registering a built screensaver with XScreenSaver: the entry in ~/.xscreensaver's programs
// list, its selection, every other line kept, and the installer around it.
#include <gtest/gtest.h>

#include "maker/saver_build/install_xscreensaver.h"
#include "tests/support/scratch_folder.h"

namespace tess {
namespace {

// Mimics a system defaults file: names carry a "*" prefix, the programs list continues with
// backslash-newline, and entries end in a literal \n. One entry has a "GL:" prefix and one a "-"
// prefix, and a blank line ends the list. The cases below show the written user file dropping the
// "*" and re-indenting each entry.
const std::string kSystemDefaults =
    "*fade:\t\t\tTrue\n"
    "*programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t     \"Qix (solid)\" \tqix -root -solid\t\t    \\n\\\n"
    "  GL: \t\t\t\tgltext -root\t\t\t\t    \\n\\\n"
    "-\t\t\t\txmountains -b -M -Z 0 -r 1\t\t    \\n\\\n"
    "\n"
    "*pointerPollTime:\t0:00:05\n";

// Going by the cases, an absolute path with only plain characters is written bare. Spaces, shell
// syntax such as $( ) and ;, or non-ASCII bytes get the path wrapped in single quotes. A relative
// path, or one holding a single quote, backslash, newline or double quote, yields nullopt.
TEST(SaverCommand, PlainPathsBareOthersQuotedUnsafeOnesRefused) {
    struct Case {
        std::string path;
        std::optional<std::string> command;
    };
    const Case cases[] = {
        {"/home/u/Show.scr", "/home/u/Show.scr --root"},
        {"/home/u/My Show.scr", "'/home/u/My Show.scr' --root"},
        {"/home/u/$(reboot);x.scr", "'/home/u/$(reboot);x.scr' --root"},
        {"/home/u/\xc3\xa9t\xc3\xa9.scr", "'/home/u/\xc3\xa9t\xc3\xa9.scr' --root"},
        {"Show.scr", std::nullopt},
        {"/home/u/it's.scr", std::nullopt},
        {"/home/u/back\\slash.scr", std::nullopt},
        {"/home/u/two\nlines.scr", std::nullopt},
        {"/home/u/\"quoted\".scr", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaverCommand(c.path), c.command) << c.path;
}

// The user's lines outside the programs list, mode and selected are kept as they are. Mode becomes
// one and selected the entry's index, each rewritten in place when present and appended when
// absent. The system list is copied only when the user text has no programs list.
TEST(RegisterWithXScreenSaver, AddsOrUpdatesTheEntrySelectsItAndKeepsEveryOtherLine) {
    struct Case {
        std::string label;
        std::string user;
        std::string system;
        std::string saver;
        std::string expected;
        // Zero-based position of the saver's entry in the list; an entry continued over several
        // lines counts once, so in the fourth case maze is 0, the saver 1 and xmountains 2.
        int selected;
    };
    // In the first case the three system entries take indexes 0 to 2, so the appended entry gets
    // 3. The second case shows a missing final newline added before the new list. The fourth and
    // fifth cases show that a present entry is replaced where it stands by one enabled, unlabelled
    // line, keeping its index. This holds even when the entry is disabled with "-", labelled,
    // quoted or split over two lines.
    const Case cases[] = {
        {"no file: the system list, then ours", "", kSystemDefaults, "/s/Show.scr",
         "programs:\t\\\n"
         "  \"Qix (solid)\" \tqix -root -solid \\n\\\n"
         "  GL: \t\t\t\tgltext -root \\n\\\n"
         "  -\t\t\t\txmountains -b -M -Z 0 -r 1 \\n\\\n"
         "  /s/Show.scr --root \\n\\\n"
         "\n"
         "mode:\t\tone\n"
         "selected:\t\t3\n",
         3},
        {"a file without a list and no system list", "# mine\ntimeout:\t0:10:00\nlock:\t\tFalse",
         "", "/s/Show.scr",
         "# mine\ntimeout:\t0:10:00\nlock:\t\tFalse\n"
         "programs:\t\\\n"
         "  /s/Show.scr --root \\n\\\n"
         "\n"
         "mode:\t\tone\n"
         "selected:\t\t0\n",
         0},
        {"entry absent: added at the end of the list",
         "timeout:\t0:10:00\n"
         "mode:\t\trandom\n"
         "selected:\t-1\n"
         "programs:\t\t\t\t\t\t\t\t      \\\n"
         "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
         "  GL: \t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n"
         "\n"
         "pointerPollTime:\t0:00:05\n",
         kSystemDefaults, "/s/Show.scr",
         "timeout:\t0:10:00\n"
         "mode:\t\tone\n"
         "selected:\t\t2\n"
         "programs:\t\t\t\t\t\t\t\t      \\\n"
         "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
         "  GL: \t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n"
         "  /s/Show.scr --root \\n\\\n"
         "\n"
         "pointerPollTime:\t0:00:05\n",
         2},
        {"entry present and disabled, around continued lines",
         "programs:\t\\\n"
         "\t\tmaze -root \\n\\\n"
         "-  \"My show\"\t/s/Show.scr --root\t\\n\\\n"
         "\t\txmountains -b \\\n"
         "\t\t  -M -Z 0\t\\n\\\n"
         "\n"
         "selected:\t7\n",
         "", "/s/Show.scr",
         "programs:\t\\\n"
         "\t\tmaze -root \\n\\\n"
         "  /s/Show.scr --root \\n\\\n"
         "\t\txmountains -b \\\n"
         "\t\t  -M -Z 0\t\\n\\\n"
         "\n"
         "selected:\t\t1\n"
         "mode:\t\tone\n",
         1},
        {"entry present over two lines, quoted",
         "programs:\t\\\n"
         "\t\tmaze -root \\n\\\n"
         "- GL:\t'/s/My Show.scr' \\\n"
         "\t\t  --root \\n\\\n"
         "\n",
         "", "/s/My Show.scr",
         "programs:\t\\\n"
         "\t\tmaze -root \\n\\\n"
         "  '/s/My Show.scr' --root \\n\\\n"
         "\n"
         "mode:\t\tone\n"
         "selected:\t\t1\n",
         1},
        {"list ending in an entry without a continuation",
         "programs:\tmaze -root \\n\\\n"
         "\t\txmountains -b\n"
         "lock:\tTrue\n",
         "", "/s/Show.scr",
         "programs:\tmaze -root \\n\\\n"
         "\t\txmountains -b \\n\\\n"
         "  /s/Show.scr --root \\n\n"
         "lock:\tTrue\n"
         "mode:\t\tone\n"
         "selected:\t\t2\n",
         2},
        {"entries sharing one line: the list is written one entry a line",
         "programs: maze -root \\n /s/Show.scr --root \\n xmountains \\n\n"
         "lock:\tTrue\n",
         "", "/s/Show.scr",
         "programs:\t\\\n"
         "  maze -root \\n\\\n"
         "  /s/Show.scr --root \\n\\\n"
         "  xmountains \\n\\\n"
         "\n"
         "lock:\tTrue\n"
         "mode:\t\tone\n"
         "selected:\t\t1\n",
         1},
    };
    for (const Case& c : cases) {
        // The optional is dereferenced unchecked; every saver path in these cases is one
        // SaverCommand accepts.
        XScreenSaverEdit edit =
            RegisterWithXScreenSaver(c.user, c.system, c.saver, *SaverCommand(c.saver));
        EXPECT_EQ(edit.text, c.expected) << c.label;
        EXPECT_EQ(edit.selected, c.selected) << c.label;
        // Registering again finds the entry it wrote and changes nothing.
        XScreenSaverEdit again =
            RegisterWithXScreenSaver(edit.text, c.system, c.saver, *SaverCommand(c.saver));
        EXPECT_EQ(again.text, edit.text) << c.label;
        EXPECT_EQ(again.selected, c.selected) << c.label;
    }
}

TEST(XScreenSaverInstaller, WritesTheUserFileAndOpensTheSettingsOnlyWhenInstalled) {
    ScratchFolder home;
    // Only the system file exists at first; places names the user file first and the system file
    // second.
    WriteTextFile(home / "XScreenSaver", kSystemDefaults);
    XScreenSaverPlaces places{home / ".xscreensaver", home / "XScreenSaver"};
    std::vector<std::string> started;
    auto starter = [&](const std::string& program) { started.push_back(program); };
    // Builds a program lookup: xscreensaver is always found, the settings program only when
    // withSettings is true.
    auto finder = [](bool withSettings) {
        return [withSettings](std::string_view program) -> std::optional<std::string> {
            if (program == "xscreensaver")
                return "/usr/bin/xscreensaver";
            if (withSettings && program == "xscreensaver-settings")
                return "/usr/bin/xscreensaver-settings";
            return std::nullopt;
        };
    };

    // With no xscreensaver found, Install refuses with kNoXScreenSaver before writing the user
    // file.
    XScreenSaverInstaller missing(
        places, [](std::string_view) { return std::nullopt; }, starter);
    InstallResult result = missing.Install(home / "Show.scr");
    EXPECT_FALSE(result.installed);
    EXPECT_EQ(result.problem, kNoXScreenSaver);
    EXPECT_FALSE(std::filesystem::exists(places.userFile));

    // The single quote in the file name makes SaverCommand refuse, so nothing is written.
    XScreenSaverInstaller unsafe(places, finder(true), starter);
    result = unsafe.Install(home / "it's.scr");
    EXPECT_FALSE(result.installed);
    EXPECT_EQ(result.problem, kUnsafeSaverPath);
    EXPECT_FALSE(std::filesystem::exists(places.userFile));

    XScreenSaverInstaller installer(places, finder(true), starter);
    result = installer.Install(home / "Show.scr");
    ASSERT_TRUE(result.installed) << result.problem;
    std::string text = ReadTextFile(places.userFile);
    EXPECT_NE(text.find("  " + home / "Show.scr --root \\n\\\n"), std::string::npos) << text;
    // Index 3 because the user file was absent, so the three system entries come first.
    EXPECT_NE(text.find("selected:\t\t3\n"), std::string::npos) << text;
    installer.OpenSettings();
    EXPECT_EQ(started, std::vector<std::string>{"/usr/bin/xscreensaver-settings"});

    XScreenSaverInstaller withoutSettings(places, finder(false), starter);
    ASSERT_TRUE(withoutSettings.Install(home / "Show.scr").installed);
    // A second install over the file it wrote leaves the text byte for byte the same.
    EXPECT_EQ(ReadTextFile(places.userFile), text);
    withoutSettings.OpenSettings();
    // Without the settings program OpenSettings starts nothing; the one start is still the earlier
    // one.
    EXPECT_EQ(started.size(), 1u);
}

}  // namespace
}  // namespace tess
