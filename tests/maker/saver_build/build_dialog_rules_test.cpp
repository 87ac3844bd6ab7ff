// The Create Screensaver dialog's rules (names, checks, settings, its build request) and the
// saved-project engine that both batch builders use.
#include <gtest/gtest.h>

#include "common/maker_settings.h"
#include "common/project_file.h"
#include "maker/saver_build/build_dialog_rules.h"
#include "maker/saver_build/saved_project_build.h"
#include "tests/maker/saver_build/build_fixture.h"

namespace tess::testing {
namespace {

// Each helper's result is compared with its expected text, case by case.
TEST(BuildDialogRules, NameRules) {
    struct Case {
        std::string got, expected;
    };
    // SwapOutputExtension replaces only a trailing ".scr" or ".exe" in any case, keeping other
    // dots as in "My.Show"; WithDefaultExtension adds the filter's extension only when the name
    // has none; DialogFilter keeps the text before " | "; FolderOf gives "/" for a root file and
    // "" for a bare name.
    const Case cases[] = {
        {DefaultSaverName("/p/Show.tvp", false), "/p/Show.scr"},
        {DefaultSaverName("/p/Show.tvp", true), "/p/Show.exe"},
        {DefaultSaverName("/p.d/Show", false),
         "/p.d/Show.scr"},  // a dot in a folder is no extension
        {DefaultSetupName("/p/Show.tvp"), "/p/ShowSetup.exe"},
        {DefaultSetupName("/p.d/Show"), "/p.d/ShowSetup.exe"},
        {SwapOutputExtension("/p/Show.scr", true), "/p/Show.exe"},
        {SwapOutputExtension("/p/Show.exe", false), "/p/Show.scr"},
        {SwapOutputExtension("/p/Show", true), "/p/Show.exe"},
        {SwapOutputExtension("/p/My.Show.SCR", true), "/p/My.Show.exe"},
        {SwapOutputExtension("", true), ""},
        {WithDefaultExtension("/p/Show", "*.scr"), "/p/Show.scr"},
        {WithDefaultExtension("/p/Show.old", "*.scr"), "/p/Show.old"},
        {WithDefaultExtension("/p.d/Show", "*.exe"), "/p.d/Show.exe"},
        {DialogFilter("Screensaver (*.scr) | *.scr"), "Screensaver (*.scr)"},
        {DialogFilter("Slideshow Self-Extracting EXE (*.exe) | *.exe"),
         "Slideshow Self-Extracting EXE (*.exe)"},
        {FolderOf("/p/q/Show.scr"), "/p/q"},
        {FolderOf("/Show.scr"), "/"},
        {FolderOf("Show.scr"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(BuildDialogRules, CreateNeedsTheNamesOfItsUsage) {
    // Local use needs only the saver name, and a saver name of spaces counts as none;
    // self-extracting use needs both the saver and the setup name.
    EXPECT_TRUE(CreateAllowed(BuildUsage::Local, "/p/a.scr", ""));
    EXPECT_FALSE(CreateAllowed(BuildUsage::Local, "  ", "/p/aSetup.exe"));
    EXPECT_FALSE(CreateAllowed(BuildUsage::SelfExtracting, "/p/a.scr", ""));
    EXPECT_FALSE(CreateAllowed(BuildUsage::SelfExtracting, "", "/p/aSetup.exe"));
    EXPECT_TRUE(CreateAllowed(BuildUsage::SelfExtracting, "/p/a.scr", "/p/aSetup.exe"));
}

TEST(BuildDialogRules, ChecksBeforeABuild) {
    struct Case {
        BuildUsage usage;
        bool slideshow;
        std::string saver, setup;
        std::optional<std::string> message;
    };
    const std::string noName =
        "Cannot build Screensaver because the 'File Name' has not been specified.";
    const std::string noFolder =
        "Cannot build Screensaver because the 'Folder' has not been specified.";
    const std::string neither =
        "Cannot build Screensaver because the 'File Name' and the 'Folder' have not been "
        "specified.";
    const std::string same =
        "Cannot start creation. Slideshow Name and Self-Extracting EXE Name must either be: "
        "\r\n- placed in seperate folders or, \r\n- named differently.";
    // Identical saver and setup paths are refused only for a self-extracting slideshow, and
    // surrounding spaces don't make them differ; a bare saver name passes for Local, an empty
    // setup name gives the "neither" message, and a setup name without a folder gives noFolder.
    const Case cases[] = {
        {BuildUsage::Local, false, "", "", noName},
        {BuildUsage::Local, false, "Show.scr", "", std::nullopt},  // the build asks for a folder
        {BuildUsage::Local, true, "/p/Show.exe", "/p/Show.exe", std::nullopt},
        {BuildUsage::SelfExtracting, true, "/p/Show.exe", " /p/Show.exe ", same},
        {BuildUsage::SelfExtracting, false, "/p/Show.exe", "/p/Show.exe", std::nullopt},
        {BuildUsage::SelfExtracting, false, "/p/Show.scr", "", neither},
        {BuildUsage::SelfExtracting, false, "/p/Show.scr", "ShowSetup.exe", noFolder},
        {BuildUsage::SelfExtracting, false, "/p/Show.scr", "/q/ShowSetup.exe", std::nullopt},
    };
    for (const Case& c : cases) {
        CreateDialogState state;
        state.usage = c.usage;
        state.slideshow = c.slideshow;
        state.saverName = c.saver;
        state.setupName = c.setup;
        EXPECT_EQ(CreateCheckMessage(state), c.message) << c.saver << " | " << c.setup;
    }
}

TEST(BuildDialogRules, MediaPackageFormats) {
    // Known floppy sizes map to fixed byte counts, matched without regard to case or surrounding
    // spaces; anything else, "CD-ROM" included, gives 1.
    const std::pair<std::string, int> cases[] = {
        {"CD-ROM", 1},         {"1.44 MB", 1457664}, {"1.44mb", 1457664}, {"2.88 MB", 2915328},
        {" 1.2 Mb ", 1213952}, {"720 KB", 730112},   {"floppy", 1},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(MediaPackageCabFormat(format), expected) << format;
}

TEST(BuildDialogRules, SettingsDefaultsAndRoundTrip) {
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    // A fresh store gives these defaults, with saver and setup names derived from the project
    // path; with no project path the saver name is empty.
    CreateDialogState fresh = ReadCreateDialogState(*store, "/p/Show.tvp");
    EXPECT_FALSE(fresh.slideshow);
    EXPECT_EQ(fresh.usage, BuildUsage::Local);
    EXPECT_EQ(fresh.packageFormat, "CD-ROM");
    EXPECT_TRUE(fresh.saveBeforeCreate);
    EXPECT_TRUE(fresh.installAfterCreate);
    EXPECT_FALSE(fresh.includeFlash);
    EXPECT_FALSE(fresh.overwriteFile);
    EXPECT_TRUE(fresh.generateReport);
    EXPECT_EQ(fresh.saverName, "/p/Show.scr");
    EXPECT_EQ(fresh.setupName, "/p/ShowSetup.exe");
    EXPECT_EQ(ReadCreateDialogState(*store, "").saverName, "");

    CreateDialogState changed;
    changed.slideshow = true;
    changed.usage = BuildUsage::SelfExtracting;
    changed.packageFormat = "720 KB";
    changed.saveBeforeCreate = false;
    changed.installAfterCreate = false;
    changed.includeFlash = true;
    changed.overwriteFile = true;
    changed.generateReport = false;
    changed.saverName = "/o/Mine.exe";
    changed.setupName = "/o/MineInstall.exe";
    // The state is stored in the "frmCreateSCR" section: booleans as "1" or "0", self-extracting
    // use as LocalUsage "1", and the names under keys made from the project path, the setup key
    // prefixed with "Setup".
    WriteCreateDialogState(*store, "/p/Show.tvp", changed);
    const auto value = [&store](const std::string& key) {
        return store->Read(kMakerSettingsApp, "frmCreateSCR", key);
    };
    EXPECT_EQ(value("FileType"), "1");
    EXPECT_EQ(value("LocalUsage"), "1");
    EXPECT_EQ(value("PackageFormat"), "720 KB");
    EXPECT_EQ(value("SaveBeforeCreate"), "0");
    EXPECT_EQ(value("InstallAfterCreate"), "0");
    EXPECT_EQ(value("IncludeFlash"), "1");
    EXPECT_EQ(value("OverwriteFile"), "1");
    EXPECT_EQ(value("GenerateReport"), "0");
    EXPECT_EQ(value("/p/Show.tvp"), "/o/Mine.exe");
    EXPECT_EQ(value("Setup/p/Show.tvp"), "/o/MineInstall.exe");

    // Every written field reads back the same; another project's saver name takes ".exe" because
    // the stored slideshow flag is now true.
    CreateDialogState read = ReadCreateDialogState(*store, "/p/Show.tvp");
    EXPECT_TRUE(read.slideshow);
    EXPECT_EQ(read.usage, BuildUsage::SelfExtracting);
    EXPECT_EQ(read.packageFormat, "720 KB");
    EXPECT_FALSE(read.saveBeforeCreate);
    EXPECT_FALSE(read.installAfterCreate);
    EXPECT_TRUE(read.includeFlash);
    EXPECT_TRUE(read.overwriteFile);
    EXPECT_FALSE(read.generateReport);
    EXPECT_EQ(read.saverName, "/o/Mine.exe");
    EXPECT_EQ(read.setupName, "/o/MineInstall.exe");
    // Another project gets its own default names.
    EXPECT_EQ(ReadCreateDialogState(*store, "/q/Other.tvp").saverName, "/q/Other.exe");

    // A LocalUsage value that isn't understood falls back to Local use.
    store->Write(kMakerSettingsApp, "frmCreateSCR", "LocalUsage", "junk");
    EXPECT_EQ(ReadCreateDialogState(*store, "").usage, BuildUsage::Local);
}

// Local use gives no distribution, CabFormat 1, no setup executable and no folder creation;
// Install, OverwriteFile, IncludeFlash and GenerateReport follow the dialog state.
TEST(BuildDialogRules, RequestOfLocalAndSelfExtractingUse) {
    CreateDialogState state;
    state.saverName = "/p/Show.scr";
    state.setupName = "/p/ShowSetup.exe";
    state.installAfterCreate = true;
    state.includeFlash = true;
    state.overwriteFile = true;
    BuildRequest local = CreateDialogRequest(state, "My Show");
    EXPECT_FALSE(local.Distribution);
    EXPECT_EQ(local.SCRFile, "/p/Show.scr");
    EXPECT_EQ(local.CabFormat, 1);
    EXPECT_EQ(local.Title, "My Show");
    EXPECT_FALSE(local.CreateFolders);
    EXPECT_TRUE(local.Install);
    EXPECT_TRUE(local.OverwriteFile);
    EXPECT_TRUE(local.IncludeFlash);
    EXPECT_TRUE(local.GenerateReport);
    EXPECT_FALSE(local.Slideshow);
    EXPECT_FALSE(local.OverWriteSelfEXEorCAB);
    EXPECT_FALSE(local.NoMsgBox);
    EXPECT_EQ(local.SelfEXE, "");

    state.usage = BuildUsage::SelfExtracting;
    state.slideshow = true;
    // Self-extracting use turns on Distribution, folder creation and overwriting of the setup
    // executable or cab, sets CabFormat 0, and takes SelfEXE from the setup name.
    BuildRequest setup = CreateDialogRequest(state, "My Show");
    EXPECT_TRUE(setup.Distribution);
    EXPECT_EQ(setup.CabFormat, 0);
    EXPECT_TRUE(setup.CreateFolders);
    EXPECT_TRUE(setup.OverWriteSelfEXEorCAB);
    EXPECT_TRUE(setup.Slideshow);
    EXPECT_EQ(setup.SelfEXE, "/p/ShowSetup.exe");
    // A package build installs on this computer too when the box says so, as a local build does.
    EXPECT_TRUE(setup.Install);
    state.installAfterCreate = false;
    EXPECT_FALSE(CreateDialogRequest(state, "My Show").Install);

    state.usage = BuildUsage::MediaPackage;
    state.packageFormat = "1.44 MB";
    // For a media package the cab size comes from the package format, so "1.44 MB" gives 1457664.
    EXPECT_EQ(CreateDialogRequest(state, "").CabFormat, 1457664);
}

// BuildSavedProject loads a project file and builds it; failure carries the reason and stays empty
// on success.
TEST(SavedProjectBuild, BuildsASavedProjectAndNamesWhatFails) {
    ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ProjectFileEnv fileEnv{*store, scratch.Path()};
    ProjectDocument good;
    good.options.Name = "Good Show";
    good.project.slides = {Slide("1", scratch.Path(), "a.jpg", WriteMedia(scratch, "a.jpg", 300))};
    SaveFile(scratch / "Good.tvp", good, fileEnv);
    WriteTextFile(scratch / "Damaged.tvp", "this is no project\r\n");

    const SavedProjectServices services{*store, FakeResources(), nullptr, scratch.Path(),
                                        {},     "frmRebuild"};
    BuildProgress progress;
    // Saver and setup names are made from the folder and project name, ".scr" and ".exe";
    // CabFormat is 0 for this request.
    BuildRequest request = EnterpriseBuildRequest(scratch.Path(), "Good", false, true, false, true);
    EXPECT_EQ(request.SCRFile, scratch / "Good.scr");
    EXPECT_EQ(request.SelfEXE, scratch / "Good.exe");
    EXPECT_EQ(request.CabFormat, 0);
    SavedProjectResult built = BuildSavedProject(scratch / "Good.tvp", request, services, progress);
    EXPECT_EQ(built.failure, "");
    EXPECT_EQ(built.outcome.status, BuildStatus::Built);
    EXPECT_TRUE(std::filesystem::exists(scratch / "Good.scr"));
    // ProjectName drops the extension in any case and the folder.
    EXPECT_EQ(ProjectName(scratch / "Good.TVP"), "Good");

    SavedProjectResult damaged = BuildSavedProject(
        scratch / "Damaged.tvp",
        EnterpriseBuildRequest(scratch.Path(), "Damaged", false, true, false, true), services,
        progress);
    // A file that isn't a project gives a failure text and no saver file.
    EXPECT_NE(damaged.failure, "");
    EXPECT_FALSE(std::filesystem::exists(scratch / "Damaged.scr"));

    // A distribution build without a package step is refused, never reported as built.
    SavedProjectResult package =
        BuildSavedProject(scratch / "Good.tvp",
                          EnterpriseBuildRequest(scratch.Path(), "Good", true, true, false, true),
                          services, progress);
    // Only the third argument differs from the Good build above, and since the services hold no
    // package step the request fails with kNoPackageBuilder.
    EXPECT_EQ(package.failure, kNoPackageBuilder);
}

}  // namespace
}  // namespace tess::testing
