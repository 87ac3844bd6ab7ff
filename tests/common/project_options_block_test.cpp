/*
 * Tests SaveOptions in build mode, where a BuildTarget says which components the slides need and
 * supplies a callback that appends a file and returns its description. Lines() writes a block,
 * splits it on CR LF and drops the empty piece after the final line end, so index 0 is the marker
 * line. The cases cover which Load lines appear, how a logo is appended and described after
 * FileType, and how an append failure comes out as a SaveOptions error.
 */
#include "common/project_options_block.h"

#include <gtest/gtest.h>

#include "common/error_report.h"
#include "common/text.h"
#include "tests/support/scratch_folder.h"

namespace tess {
namespace {

// One component case: which components the slides need, whether the project owns its options, its
// own three Load flags, and the stored LoadControls defaults, where null means not stored.
struct BuildCase {
    const char* name;
    ComponentNeeds needs;
    bool ownOptions;
    std::array<bool, 3> load;           // own options: LoadFlash, LoadRealPlayer, LoadMediaPlayer
    std::array<const char*, 3> stored;  // default options: LoadControls0 to 2
    std::vector<std::string> expected;  // the component lines
};

class BuildModeTest : public ::testing::Test {
  protected:
    std::vector<std::string> Lines(const ProjectOptions& options) {
        std::string text;
        SaveOptions(text, options, *store, target, progress);
        std::vector<std::string> lines = SplitText(text, "\r\n");
        lines.pop_back();
        return lines;
    }

    ScratchFolder folder;
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ProjectProgress progress;
    std::vector<std::string> appended;
    BuildTarget target{{}, [this](const std::string& path) {
                           appended.push_back(path);
                           return AppendedFile{123456, 5};
                       }};
};

TEST_F(BuildModeTest, ComponentLinesFollowWhatTheSlidesNeed) {
    const BuildCase cases[] = {
        {"nothing needed: never loaded, whatever the options say",
         {false, false, false},
         true,
         {true, true, true},
         {},
         {"LoadFlash:1", "LoadRealPlayer:1", "LoadMediaPlayer:1"}},
        {"needed and wanted",
         {true, true, true},
         true,
         {true, true, true},
         {},
         {"LoadFlash:0", "LoadRealPlayer:0", "LoadMediaPlayer:0"}},
        {"needed but not wanted: no line",
         {true, true, false},
         true,
         {false, true, true},
         {},
         {"LoadRealPlayer:0", "LoadMediaPlayer:1"}},
        {"defaults from the settings",
         {true, true, true},
         false,
         {},
         {"0", "1", "2"},
         {"LoadFlash:0", "LoadMediaPlayer:0"}},
    };
    // A component that is needed and wanted is written as 0, one that is needed but not wanted
    // gets no line, and one that is not needed is written as 1. Without own options the stored
    // defaults decide, and a stored "1" means not wanted, so "0", "1", "2" give only the Flash and
    // Media Player lines.
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store so that defaults stored by earlier cases do not
        // carry over.
        store = MakeMemorySettingsStore();
        for (int i = 0; i < 3; ++i)
            if (c.stored[i])
                store->Write("Tessmaker", "frmMain", "LoadControls" + std::to_string(i),
                             c.stored[i]);
        ProjectOptions options;
        options.OptionsOwner = c.ownOptions ? "/p/show.tvp" : "";
        options.LoadFlash = c.load[0];
        options.LoadRealPlayer = c.load[1];
        options.LoadMediaPlayer = c.load[2];
        options.FileType = 0;
        target.needs = c.needs;
        std::vector<std::string> lines = Lines(options);
        ASSERT_GE(lines.size(), 17u);
        EXPECT_EQ(lines.front(), "Corvanel LLC - Pictavion - Options starts");
        EXPECT_EQ(lines[17 + c.expected.size()], "FileType:0");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 17, lines.end() - 1), c.expected);
    }
}

// An existing logo has its doubled separator collapsed, is passed to the append callback, and is
// described on a LogoFileName line after FileType. A stored default logo is appended when the
// project has no own options. A missing file, an empty path or a folder gives no line and no
// append.
TEST_F(BuildModeTest, AnExistingLogoIsAppendedAndDescribed) {
    const std::string logo = folder / "logo.png";
    WriteTextFile(logo, "12345");
    ProjectOptions options;
    options.OptionsOwner = "/p/show.tvp";
    options.Logo = folder.Path() + "//logo.png";
    options.FileType = 1;
    std::vector<std::string> lines = Lines(options);
    EXPECT_EQ(lines[12], "Logo:" + logo);
    EXPECT_EQ(lines[lines.size() - 2], "FileType:1");
    EXPECT_EQ(lines.back(), "LogoFileName:" + logo + ";5;123456;");
    EXPECT_EQ(appended, std::vector<std::string>{logo});

    // A stored default logo travels too, so that the player can show it.
    store->Write("Tessmaker", "frmOptions", "Logo", logo);
    options.OptionsOwner.clear();
    EXPECT_EQ(Lines(options).back(), "LogoFileName:" + logo + ";5;123456;");

    appended.clear();
    options.OptionsOwner = "/p/show.tvp";
    for (const std::string& missing : {folder / "gone.png", std::string(), folder.Path()}) {
        options.Logo = missing;
        EXPECT_EQ(Lines(options).back(), "FileType:1") << missing;
    }
    EXPECT_TRUE(appended.empty());
}

TEST_F(BuildModeTest, FailedLogoAppendIsAnErrorOfSaveOptions) {
    const std::string logo = folder / "logo.png";
    WriteTextFile(logo, "12345");
    // An append that throws disk full comes out as error 61 with SaveOptions' name in front.
    target.appendFile = [](const std::string&) -> AppendedFile {
        throw TessError(errDiskFull, "Disk full");
    };
    ProjectOptions options;
    options.OptionsOwner = "x";
    options.Logo = logo;
    try {
        Lines(options);
        FAIL() << "no error";
    } catch (const TessError& e) {
        EXPECT_EQ(e.Description(), "Error in frmMain::SaveOptions : (61) Disk full");
    }
}

}  // namespace
}  // namespace tess
