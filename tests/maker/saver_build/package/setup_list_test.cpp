// The setup list and the directive files as text: a table over screensaver and slideshow, every
// cabinet form, the Flash line and an empty title.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "common/text.h"
#include "maker/saver_build/package/directive_file.h"
#include "maker/saver_build/package/package_names.h"
#include "maker/saver_build/package/setup_list.h"
#include "tests/support/scratch_folder.h"

namespace tess {
namespace {

// Every text must end in CR LF. The empty piece after that final CR LF is dropped, so lines hold
// only real lines.
std::vector<std::string> Lines(const std::string& text) {
    EXPECT_TRUE(text.ends_with("\r\n"));
    std::vector<std::string> lines = SplitText(text, "\r\n");
    lines.pop_back();
    return lines;
}

SetupListInput Input(int cabFormat, bool slideshow, const std::string& title, bool flash) {
    SetupListInput input;
    input.file = slideshow ? "Show.exe" : "Show.scr";
    input.name = "Show";
    input.cabFormat = cabFormat;
    // Three cabinets are given every time, so the forms that write Cabs=1 show that the count is
    // overridden there.
    input.cabinetCount = 3;
    input.title = title;
    input.slideshow = slideshow;
    // The built file's facts are written unchanged at the end of its File1 line, "?" version
    // included.
    input.built = {"12/1/2026 3:04:05 PM", 123456, "?"};
    if (flash)
        input.flash = FileFacts{"1/2/2003 4:05:06 AM", 777, "9,0,1"};
    return input;
}

// Gives lines.size() when the line is absent, which the saver case uses to show there is no
// [IconGroups] section.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(SetupList, LinesForEveryForm) {
    struct Case {
        int cabFormat;
        bool slideshow;
        std::string title;
        bool flash;
        std::string cabLine;
        std::string cabsLine;
        std::string titleWritten;
    };
    // Titles are trimmed, blank or empty ones fall back to the name Show, and CR LF inside a title
    // becomes two spaces. Form 0 always names Setup.CAB with Cabs=1, form 1 names Show.CAB, form 2
    // Show2.CAB, and 1457664 Show1.CAB.
    const Case cases[] = {
        {0, false, "  My Saver ", false, "CabFile=Setup.CAB", "Cabs=1", "My Saver"},
        {1, false, "My Saver", true, "CabFile=Show.CAB", "Cabs=3", "My Saver"},
        {2, true, "", false, "CabFile=Show2.CAB", "Cabs=3", "Show"},
        {1457664, true, "Trip", true, "CabFile=Show1.CAB", "Cabs=3", "Trip"},
        {0, true, "   ", true, "CabFile=Setup.CAB", "Cabs=1", "Show"},
        {1, false, "Two\r\nLines", false, "CabFile=Show.CAB", "Cabs=3", "Two  Lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cabFormat) + (c.slideshow ? " slideshow" : " saver"));
        const std::vector<std::string> lines =
            Lines(SetupListText(Input(c.cabFormat, c.slideshow, c.title, c.flash)));
        const std::vector<std::string> head = {"[Bootstrap]",
                                               "SetupTitle=Install - Tessavue ",
                                               "SetupText=Made with Tessavue -  Copying Files, "
                                               "please stand by.",
                                               c.cabLine,
                                               "Spawn=support.cv",
                                               "Uninstal=st6unst.exe",
                                               "TmpDir=msftqws.pdw",
                                               c.cabsLine,
                                               "",
                                               "[Bootstrap Files]"};
        ASSERT_GT(lines.size(), 17u);
        // The ten header lines are identical in every form. Bootstrap entries File1 to File7
        // follow at indexes 10 to 16.
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), head);
        EXPECT_TRUE(lines[10].starts_with("File1=@"));
        EXPECT_EQ(lines[11],
                  "File2=@COMCAT.DLL,$(WinSysPathSysFile),$(DLLSelfRegister),,5/30/98 11:00:00 "
                  "PM,22288,4.71.1460.1");
        EXPECT_EQ(lines[15],
                  "File6=@OLEAUT32.DLL,$(WinSysPathSysFile),$(DLLSelfRegister),,4/11/00 "
                  "11:00:00 PM,598288,2.40.4275.1");
        EXPECT_TRUE(lines[16].starts_with("File7=@"));

        const std::string file = c.slideshow ? "Show.exe" : "Show.scr";
        size_t setup = IndexOf(lines, "[Setup]");
        // The line at setup + 5 is not checked, but the list must reach at least setup + 8.
        ASSERT_LT(setup + 5, lines.size());
        EXPECT_EQ(lines[setup + 1], "Title=" + c.titleWritten);
        // A slideshow installs into a Program Files folder named after the written title. A
        // screensaver goes into the system folder.
        EXPECT_EQ(lines[setup + 2], c.slideshow ? "DefaultDir=$(ProgramFiles)\\" + c.titleWritten
                                                : "DefaultDir=$(WinSysPath)");
        EXPECT_EQ(lines[setup + 3], "AppExe=" + file);
        EXPECT_EQ(lines[setup + 4], "AppToUninstall=" + file);
        EXPECT_EQ(lines[setup + 6], "[Setup1 Files]");
        EXPECT_EQ(lines[setup + 7], "File1=@" + file +
                                        (c.slideshow ? ",$(AppPath),,," : ",$(WinSysPath),,,") +
                                        "12/1/2026 3:04:05 PM,123456,?");
        // The flash version's commas become dots, and the fields after $(Shared), are joined with
        // dots. Without Flash this line is empty.
        EXPECT_EQ(lines[setup + 8], c.flash ? "File2=@flash,$(WinSysPath),$(DLLSelfRegister),"
                                              "$(Shared),1/2/2003 4:05:06 AM.777.9.0.1"
                                            : "");

        size_t icons = IndexOf(lines, "[IconGroups]");
        // A slideshow puts its icon group at index 18, ahead of [Setup]. A screensaver has no icon
        // group, so [Setup] moves up to 18.
        if (c.slideshow) {
            ASSERT_EQ(icons, 18u);
            const std::vector<std::string> group = {"[IconGroups]",
                                                    "Group0=" + c.titleWritten,
                                                    "PrivateGroup0 = 0",
                                                    "Parent0=$(Programs)",
                                                    "",
                                                    "[" + c.titleWritten + "]",
                                                    "Icon1 = " + file,
                                                    "Title1=" + c.titleWritten,
                                                    "StartIn1=$(AppPath)",
                                                    ""};
            EXPECT_EQ(std::vector<std::string>(lines.begin() + 18, lines.begin() + 28), group);
        } else {
            EXPECT_EQ(icons, lines.size());
            EXPECT_EQ(setup, 18u);
        }
        // The tail: the comment and 26 lines of 50 "X".
        ASSERT_GE(lines.size(), 28u);
        // The tail is 28 lines: a comment, a bare ";", then 26 filler lines.
        EXPECT_EQ(lines[lines.size() - 28],
                  "; The following lines may be deleted in order to obtain extra space for "
                  "customizing this file on a full installation diskette.");
        EXPECT_EQ(lines[lines.size() - 27], ";");
        for (size_t i = lines.size() - 26; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], "; " + std::string(50, 'X'));
    }
}

TEST(SetupList, ComponentFactsAreTheNewestDateAndTheTotalSize) {
    ScratchFolder scratch;
    WriteTextFile(scratch / "old", std::string(1000, 'o'));
    WriteTextFile(scratch / "new", std::string(24, 'n'));
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(scratch / "old", now - std::chrono::hours(24 * 400));
    std::filesystem::last_write_time(scratch / "new", now - std::chrono::hours(24 * 3));
    // The missing file is skipped. Size is 1000 + 24 = 1024, the date is the newer file's, and the
    // version passes through unchanged.
    const FileFacts facts =
        FactsOfFiles({scratch / "old", scratch / "new", scratch / "missing"}, "0.6.0");
    EXPECT_EQ(facts.size, 1024);
    EXPECT_EQ(facts.date, FactsOf(scratch / "new").date);
    EXPECT_NE(facts.date, FactsOf(scratch / "old").date);
    EXPECT_EQ(facts.version, "0.6.0");
}

TEST(DirectiveFile, LinesForEveryForm) {
    struct Case {
        int cabFormat;
        std::string diskLine;  // empty: no line
        std::string cabinet;
    };
    // Forms 0 to 2 write MaxDiskSize=CDROM. The numbers 1457664 and 730112 are written as given,
    // and 12345 writes no size line. Any numeric form uses the template Show*.CAB.
    const Case cases[] = {
        {0, ".Set MaxDiskSize=CDROM", "Setup.CAB"},
        {1, ".Set MaxDiskSize=CDROM", "Show.CAB"},
        {2, ".Set MaxDiskSize=CDROM", "Show2.CAB"},
        {1457664, ".Set MaxDiskSize=1457664", "Show*.CAB"},
        {730112, ".Set MaxDiskSize=730112", "Show*.CAB"},
        {12345, "", "Show*.CAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cabFormat);
        std::vector<std::string> expected = {".Option EXPLICIT", ".Set Cabinet=off",
                                             ".Set Compress=off"};
        if (!c.diskLine.empty())
            expected.push_back(c.diskLine);
        for (const char* line :
             {".Set ReservePerCabinetSize=6144", ".Set DiskDirectoryTemplate=\"..\"",
              ".Set CompressionType=MSZIP", ".Set CompressionLevel=7", ".Set CompressionMemory=21"})
            expected.emplace_back(line);
        expected.push_back(".Set CabinetNameTemplate=\"" + c.cabinet + "\"");
        // Each file path is quoted, so a path holding a space stays one entry.
        expected.insert(expected.end(), {".Set Cabinet=on", ".Set Compress=on", "\"/a b/Show.scr\"",
                                         "\"/x/Flash.ocx\""});
        const std::string text =
            DirectiveText(c.cabFormat, "Show", {"/a b/Show.scr", "/x/Flash.ocx"});
        EXPECT_EQ(Lines(text), expected);
        // Read back as the package's manifest.
        Directive directive = ReadDirective(text);
        EXPECT_EQ(directive.cabinetName, c.cabinet);
        EXPECT_EQ(directive.diskDirectory, "..");
        EXPECT_EQ(directive.files, (std::vector<std::string>{"/a b/Show.scr", "/x/Flash.ocx"}));
    }
}

TEST(DirectiveFile, SecondDirectivePacksTheSetupIntoOneCabinet) {
    const std::string text = SecondDirectiveText("Show", "/pkg");
    std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[3], ".Set MaxDiskSize=CDROM");
    // The template carries a trailing space inside the quotes, yet the read-back name is Show.CAB,
    // so reading trims it.
    EXPECT_EQ(lines[9], ".Set CabinetNameTemplate=\"Show.CAB \"");
    EXPECT_EQ(lines[12], "\"/pkg/setup.lst\"");
    EXPECT_EQ(lines[14], "\"/pkg/Show2.CAB\"");
    Directive directive = ReadDirective(text);
    EXPECT_EQ(directive.cabinetName, "Show.CAB");
    EXPECT_EQ(directive.files.size(), 3u);
}

TEST(PackageNames, FromTheBuiltFile) {
    // The name is the built file's stem. The trailing slash in "/pkg/" does not double, and the
    // Support folder holds name.DDF and name2.DDF while setup.lst sits in the package folder
    // itself.
    PackageNames names = MakePackageNames("/out/My Show.scr", "/pkg/");
    EXPECT_EQ(names.name, "My Show");
    EXPECT_EQ(names.file, "My Show.scr");
    EXPECT_EQ(names.supportFolder, "/pkg/Support");
    EXPECT_EQ(names.directive, "/pkg/Support/My Show.DDF");
    EXPECT_EQ(names.secondDirective, "/pkg/Support/My Show2.DDF");
    EXPECT_EQ(names.setupList, "/pkg/setup.lst");
    // An existing extension is replaced by .exe, and a name without one gets .exe appended.
    EXPECT_EQ(WithExeExtension("/out/Setup.bin"), "/out/Setup.exe");
    EXPECT_EQ(WithExeExtension("/out/Setup"), "/out/Setup.exe");
    // Like the other numeric forms, this size names the setup list's cabinet Show1.CAB.
    EXPECT_EQ(SetupListCabinet(2915328, "Show"), "Show1.CAB");
}

}  // namespace
}  // namespace tess
