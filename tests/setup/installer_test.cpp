// Installing a package for the user and uninstalling it: a screensaver registered with
// XScreenSaver, a slideshow with its menu entries, re-installs, the shared Flash runtime, and
// packages that must install nothing (damaged list or cabinet, hostile names, a missing run
// time, a folder that leads out, a broken Flash component).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "common/desktop_exec.h"
#include "maker/saver_build/package/cabinet_writer.h"
#include "maker/saver_build/package/setup_list.h"
#include "player/render/flash/flash_runtime.h"
#include "setup/installer.h"
#include "tests/maker/saver_build/build_fixture.h"
#include "tests/maker/saver_build/package/fake_flash_runtime.h"

namespace tess::setup {
namespace {

namespace fs = std::filesystem;

// Every regular file and link below a folder.
std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // Uses the non-throwing overloads, so a folder that does not exist gives an empty list and any
    // error stops the walk.
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); ++it) {
        // Folders are left out, so a tree of empty folders counts as empty.
        if (!it->is_directory())
            files.push_back(it->path().string());
    }
    return files;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Each search restarts one character after the last match, so overlapping matches count: "aa"
    // is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Holds a package folder and a fake user inside one scratch folder. The data and home places lie
// under it, the probes report every library and plugin present, every program is found under
// /usr/bin, and the screensaver defaults are read from a file that is never made.
struct SetupRig {
    ScratchFolder scratch;
    SetupEnvironment environment;
    // Initialised after scratch because it is declared after it; declaring it above scratch would
    // read scratch before it is built.
    std::string package = scratch / "pkg";
    // The show program's bytes. The installed copy is compared against them, and appending to this
    // before Package builds a newer package.
    std::string show = "#!/bin/sh\n" + testing::MediaBytes("show", 40000);

    SetupRig() {
        fs::create_directories(package);
        fs::create_directories(scratch / "home");
        environment.places = {scratch / "data", scratch / "home"};
        // The first predicate is libraryPresent and the second is pluginPresent; tests below
        // replace each one by name to make a run time look missing.
        environment.probe = {[](const std::string&) { return true; },
                             [](const std::string&) { return true; }};
        WriteTextFile(scratch / "setup-program", "setup program bytes");
        // The setup program that the installer copies into the show folder as tesssetup, which the
        // uninstall entries then run.
        environment.selfPath = scratch / "setup-program";
        environment.findProgram = [](std::string_view program) -> std::optional<std::string> {
            return "/usr/bin/" + std::string(program);
        };
        environment.xscreensaverDefaults = scratch / "no-defaults";
    }

    // The Flash component the next package carries: a fake runtime of this version.
    std::vector<CabinetItem> flashItems;
    void AddFlash(const std::string& version) {
        const std::string folder = scratch / ("ruffle-" + version);
        // Cleared first, so each call replaces the component, and every later Package carries this
        // version until the next call.
        flashItems.clear();
        // Cabinet entry names use backslashes, with the component under flash\.
        for (const std::string& name : testing::MakeFakeFlashRuntime(folder, version).files)
            flashItems.push_back({folder + "/" + name, "flash\\" + name});
    }

    void Package(bool slideshow, const std::vector<CabinetItem>& extra = {},
                 std::string title = "My Show", const std::string& name = "Show") {
        // A slideshow is packed as name.exe and a screensaver as name.scr.
        const std::string file = name + (slideshow ? ".exe" : ".scr");
        WriteTextFile(scratch / file, show);
        std::vector<CabinetItem> items{{scratch / file, file}};
        items.insert(items.end(), flashItems.begin(), flashItems.end());
        items.insert(items.end(), extra.begin(), extra.end());
        // The cabinet holds the program first, then the Flash files, then any extra items, which
        // lets the bad-package cases add entries with odd names.
        ASSERT_EQ(WriteCabinet(items, package + "/Setup.CAB").status, CabinetStatus::Written);
        SetupListInput list;
        list.file = file;
        list.name = name;
        list.title = title;
        list.slideshow = slideshow;
        // The list names the Flash component only when the cabinet carries one.
        if (!flashItems.empty())
            list.flash = FileFacts{"1/2/2026 4:05:06 AM", 30000, "0.6.0"};
        WriteTextFile(package + "/setup.lst", SetupListText(list));
    }
    std::string Runtime() const { return environment.places.Root() + "/flash"; }

    std::string Folder() const { return environment.places.ShowFolder("Show"); }
    std::string XScreenSaver() const { return ReadTextFile(scratch / "home/.xscreensaver"); }
};

TEST(Installer, ScreensaverIsInstalledRegisteredAndUninstalledCompletely) {
    SetupRig rig;
    rig.Package(false);
    // An existing config in the file's own form: a timeout, and a programs list of one other saver
    // continued with backslashes. The new saver is appended after it, so selecting it gives index
    // 1 and the user's entry stays at 0.
    WriteTextFile(rig.scratch / "home/.xscreensaver",
                  "timeout:\t0:10:00\nprograms:\t\\\n  other-saver --root \\n\\\n\n");
    SetupResult result = InstallPackage(rig.package, rig.environment);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.id, "Show");
    const std::string installed = rig.Folder() + "/Show.scr";
    EXPECT_EQ(ReadTextFile(installed), rig.show);
    // Only the owner's execute bit is checked.
    EXPECT_EQ(fs::status(installed).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    EXPECT_EQ(ReadTextFile(rig.Folder() + "/tesssetup"), "setup program bytes");
    EXPECT_NE(rig.XScreenSaver().find(installed + " --root"), std::string::npos);
    EXPECT_NE(rig.XScreenSaver().find("selected:\t\t1"), std::string::npos);
    // The success message tells the user how to uninstall by id.
    EXPECT_NE(result.message.find("--uninstall Show"), std::string::npos);

    SetupResult removed = UninstallShow("Show", rig.environment);
    ASSERT_TRUE(removed.ok) << removed.message;
    // The whole data root goes, not just the show folder.
    EXPECT_FALSE(fs::exists(rig.environment.places.Root()));
    EXPECT_EQ(rig.XScreenSaver().find(installed), std::string::npos);
    // What the user had stays.
    EXPECT_NE(rig.XScreenSaver().find("timeout:\t0:10:00"), std::string::npos);
    EXPECT_NE(rig.XScreenSaver().find("other-saver --root"), std::string::npos);
    // The selection that named the removed saver goes back to the first entry.
    EXPECT_NE(rig.XScreenSaver().find("selected:\t\t0"), std::string::npos) << rig.XScreenSaver();
    // A second uninstall finds nothing installed under that id.
    EXPECT_FALSE(UninstallShow("Show", rig.environment).ok);
}

TEST(Installer, SlideshowGetsMenuEntriesThatUninstallRemoves) {
    SetupRig rig;
    rig.Package(true);
    SetupResult result = InstallPackage(rig.package, rig.environment);
    ASSERT_TRUE(result.ok) << result.message;
    const std::string applications = rig.environment.places.Applications();
    // Launchers are named tessavue-<id>.desktop in the applications folder.
    const std::string launcher = ReadTextFile(applications + "/tessavue-Show.desktop");
    EXPECT_NE(launcher.find("Name=My Show\n"), std::string::npos);
    EXPECT_NE(launcher.find("Exec=\"" + rig.Folder() + "/Show.exe\"\n"), std::string::npos);
    const std::string remover = ReadTextFile(applications + "/tessavue-Show-uninstall.desktop");
    EXPECT_NE(remover.find("Name=Uninstall My Show\n"), std::string::npos);
    EXPECT_NE(remover.find("Exec=\"" + rig.Folder() + "/tesssetup\" --uninstall Show\n"),
              std::string::npos);
    // A slideshow never touches the screensaver config, which here was never made.
    EXPECT_FALSE(fs::exists(rig.scratch / "home/.xscreensaver"));

    ASSERT_TRUE(UninstallShow("Show", rig.environment).ok);
    EXPECT_TRUE(FilesBelow(rig.environment.places.dataHome).empty());
}

TEST(Installer, SecondInstallReplacesTheFirst) {
    SetupRig rig;
    rig.Package(false);
    ASSERT_TRUE(InstallPackage(rig.package, rig.environment).ok);
    // The second package differs in content, so the check below proves the copy was replaced.
    rig.show += "newer";
    rig.Package(false);
    SetupResult again = InstallPackage(rig.package, rig.environment);
    ASSERT_TRUE(again.ok) << again.message;
    EXPECT_EQ(ReadTextFile(rig.Folder() + "/Show.scr"), rig.show);
    // Exactly one config entry after the re-install, not one per install.
    EXPECT_EQ(Count(rig.XScreenSaver(), "/Show.scr --root"), 1u);
    ASSERT_TRUE(UninstallShow("Show", rig.environment).ok);
    EXPECT_FALSE(fs::exists(rig.environment.places.Root()));
    EXPECT_EQ(Count(rig.XScreenSaver(), "/Show.scr"), 0u);
}

TEST(Installer, BadPackagesInstallNothing) {
    struct Case {
        const char* what;
        std::function<void(SetupRig&)> arrange;
        std::string message;
    };
    // Each case starts from a valid screensaver package and spoils one part of it.
    const Case cases[] = {
        {"no setup list", [](SetupRig& rig) { fs::remove(rig.package + "/setup.lst"); },
         "There is no setup list"},
        {"damaged setup list",
         [](SetupRig& rig) { WriteTextFile(rig.package + "/setup.lst", "[Bootstrap]\r\nCab"); },
         "The setup list is damaged"},
        {"truncated cabinet",
         [](SetupRig& rig) {
             const std::string cab = ReadTextFile(rig.package + "/Setup.CAB");
             // Only half the cabinet is kept, so its entries cannot be read whole.
             WriteTextFile(rig.package + "/Setup.CAB", cab.substr(0, cab.size() / 2));
         },
         "is damaged"},
        {"entry ../x",
         [](SetupRig& rig) {
             WriteTextFile(rig.scratch / "evil", "evil");
             // An extra entry whose relative name climbs out of the show folder; the next case
             // uses an absolute path instead.
             rig.Package(false, {{rig.scratch / "evil", "../x"}});
         },
         "could be written outside the installation folder"},
        {"entry /etc/x",
         [](SetupRig& rig) {
             WriteTextFile(rig.scratch / "evil", "evil");
             rig.Package(false, {{rig.scratch / "evil", "/etc/x"}});
         },
         "could be written outside the installation folder"},
        {"program not in the cabinet",
         [](SetupRig& rig) {
             WriteTextFile(rig.scratch / "other", "other");
             // The cabinet is rewritten without the program, while the list still names Show.scr.
             ASSERT_EQ(WriteCabinet({{rig.scratch / "other", "other"}}, rig.package + "/Setup.CAB")
                           .status,
                       CabinetStatus::Written);
         },
         "The cabinet does not hold Show.scr"},
        {"run time missing",
         [](SetupRig& rig) {
             // Only the Qt 6 Widgets library looks absent, and the message names the apt command
             // that would add it.
             rig.environment.probe.libraryPresent = [](const std::string& library) {
                 return library != "libQt6Widgets.so.6";
             };
         },
         "sudo apt install libqt6widgets6"},
        {"show folder leads outside",
         [](SetupRig& rig) {
             fs::create_directories(rig.environment.places.Root());
             fs::create_directories(rig.scratch / "elsewhere");
             // The shows folder is a link to a folder outside the data root.
             fs::create_directory_symlink(rig.scratch / "elsewhere",
                                          rig.environment.places.Root() + "/shows");
         },
         "leads outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh rig per case, so no case sees what another left behind.
        SetupRig rig;
        rig.Package(false);
        c.arrange(rig);
        SetupResult result = InstallPackage(rig.package, rig.environment);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        // Either nothing is below the data home, or only the planted shows link is.
        EXPECT_TRUE(FilesBelow(rig.environment.places.dataHome).empty() ||
                    FilesBelow(rig.environment.places.dataHome) ==
                        std::vector<std::string>{rig.environment.places.Root() + "/shows"});
        // Nothing reached the link's target, either climb-out path, or the screensaver config.
        EXPECT_TRUE(FilesBelow(rig.scratch / "elsewhere").empty());
        EXPECT_FALSE(fs::exists(rig.scratch / "x"));
        EXPECT_FALSE(fs::exists(rig.scratch / "data/tessavue/x"));
        EXPECT_FALSE(fs::exists(rig.scratch / "home/.xscreensaver"));
    }
}

// Sets XDG_DATA_HOME for one test, so that the player's own lookup looks where we installed.
struct DataHomeVariable {
    // Also clears TESSAVUE_FLASH_RUNTIME, so that FindFlashRuntime with an empty argument has to
    // look under the data home.
    explicit DataHomeVariable(const std::string& folder) {
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        ::unsetenv("TESSAVUE_FLASH_RUNTIME");
    }
    ~DataHomeVariable() { ::unsetenv("XDG_DATA_HOME"); }
};

TEST(Installer, FlashRuntimeIsInstalledWhereThePlayerFindsItAndSharedByShows) {
    SetupRig rig;
    // Lives for the whole test, so FindFlashRuntime below sees the data home the rig installs
    // into.
    DataHomeVariable variable(rig.environment.places.dataHome);
    rig.AddFlash("0.6.0");
    rig.Package(false);
    SetupResult first = InstallPackage(rig.package, rig.environment);
    ASSERT_TRUE(first.ok) << first.message;
    EXPECT_NE(first.message.find("Flash runtime (Ruffle 0.6.0) was installed in " + rig.Runtime()),
              std::string::npos)
        << first.message;
    EXPECT_EQ(render::FindFlashRuntime(""), rig.Runtime());
    EXPECT_EQ(ReadTextFile(rig.Runtime() + "/ruffle.js"),
              ReadTextFile(rig.scratch / "ruffle-0.6.0/ruffle.js"));
    // The installed runtime holds exactly the files that a fresh fake runtime of the same version
    // is made of.
    EXPECT_EQ(testing::FilesIn(rig.Runtime()),
              testing::MakeFakeFlashRuntime(rig.scratch / "again", "0.6.0").files);
    // The runtime folder's inode: a folder kept in place keeps it, while a replaced one gets a new
    // one. A failed stat leaves the zeroed value.
    auto inode = [&] {
        struct stat info {};
        ::stat(rig.Runtime().c_str(), &info);
        return info.st_ino;
    };
    const ino_t firstCopy = inode();

    // A second show with the same version keeps the copy; a newer one replaces it.
    rig.Package(false, {}, "Other", "Other");
    SetupResult second = InstallPackage(rig.package, rig.environment);
    ASSERT_TRUE(second.ok) << second.message;
    EXPECT_NE(second.message.find("is kept"), std::string::npos) << second.message;
    EXPECT_EQ(inode(), firstCopy);
    rig.AddFlash("0.7.1");
    rig.Package(false, {}, "Third", "Third");
    ASSERT_TRUE(InstallPackage(rig.package, rig.environment).ok);
    // The fake runtime writes its version into its main script, so the text tells which copy is
    // installed.
    EXPECT_NE(ReadTextFile(rig.Runtime() + "/ruffle.js").find("0.7.1"), std::string::npos);
    // An older package does not take it back.
    rig.AddFlash("0.6.0");
    rig.Package(false, {}, "Fourth", "Fourth");
    ASSERT_TRUE(InstallPackage(rig.package, rig.environment).ok);
    EXPECT_NE(ReadTextFile(rig.Runtime() + "/ruffle.js").find("0.7.1"), std::string::npos);
    // Four shows share one root, holding the runtime, the install records and the shows.
    EXPECT_EQ(testing::FilesIn(rig.environment.places.Root()),
              (std::vector<std::string>{"flash", "installed", "shows"}));

    // Uninstalling shows leaves the shared runtime, and says so.
    for (const char* show : {"Show", "Other", "Third", "Fourth"}) {
        // Each uninstall keeps the runtime, even the last one.
        SetupResult removed = UninstallShow(show, rig.environment);
        ASSERT_TRUE(removed.ok) << removed.message;
        EXPECT_NE(removed.message.find("The Flash runtime in " + rig.Runtime() + " stays"),
                  std::string::npos)
            << removed.message;
    }
    EXPECT_TRUE(render::HoldsFlashRuntime(rig.Runtime()));
    EXPECT_EQ(testing::FilesIn(rig.environment.places.Root()), std::vector<std::string>{"flash"});
}

TEST(Installer, PlantedLinkInPlaceOfTheRuntimeIsReplacedNotFollowed) {
    SetupRig rig;
    fs::create_directories(rig.environment.places.Root());
    fs::create_directories(rig.scratch / "elsewhere");
    // A link at the runtime's own path, pointing outside the root, made before the first install.
    fs::create_directory_symlink(rig.scratch / "elsewhere", rig.Runtime());
    rig.AddFlash("0.6.0");
    rig.Package(false);
    SetupResult result = InstallPackage(rig.package, rig.environment);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_FALSE(fs::is_symlink(rig.Runtime()));
    EXPECT_TRUE(render::HoldsFlashRuntime(rig.Runtime()));
    // The install wrote its files into a new folder, not through the link.
    EXPECT_TRUE(FilesBelow(rig.scratch / "elsewhere").empty());
}

TEST(Installer, PackageWithoutTheFlashLineLeavesTheRuntimeAlone) {
    SetupRig rig;
    rig.AddFlash("0.6.0");
    rig.Package(false);
    // The cabinet carries the files, but the list does not name the component.
    WriteTextFile(rig.package + "/setup.lst",
                  ReplaceAll(ReadTextFile(rig.package + "/setup.lst"), "File2=@flash", "File2=@x"));
    ASSERT_TRUE(InstallPackage(rig.package, rig.environment).ok);
    EXPECT_FALSE(fs::exists(rig.Runtime()));
    EXPECT_EQ(testing::FilesIn(rig.environment.places.Root()),
              (std::vector<std::string>{"installed", "shows"}));
}

TEST(Installer, BadFlashComponentsInstallNothing) {
    struct Case {
        const char* what;
        std::function<void(SetupRig&)> arrange;
        std::string message;
    };
    // The first two cases rename only the last Flash entry: one climbs two folders up with
    // backslash parts, and one nests a folder inside flash\. Both are refused with the same
    // message.
    const Case cases[] = {
        {"entry flash\\..\\..\\x",
         [](SetupRig& rig) { rig.flashItems.back().name = "flash\\..\\..\\x"; },
         "could be written outside the installation folder"},
        {"entry flash\\sub\\x", [](SetupRig& rig) { rig.flashItems.back().name = "flash\\sub\\x"; },
         "could be written outside the installation folder"},
        {"no WebAssembly",
         [](SetupRig& rig) {
             // Drops every .wasm file, so the runtime lacks its WebAssembly part.
             std::erase_if(rig.flashItems,
                           [](const CabinetItem& item) { return item.name.ends_with(".wasm"); });
         },
         "Flash runtime is incomplete"},
        {"a file named flash as well",
         [](SetupRig& rig) {
             rig.flashItems.push_back({rig.flashItems[0].path, "flash"});
         },
         "both as a file and as a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetupRig rig;
        // AddFlash comes before the case, which edits flashItems, and Package comes after it, so
        // the cabinet carries the change.
        rig.AddFlash("0.6.0");
        c.arrange(rig);
        rig.Package(false);
        SetupResult result = InstallPackage(rig.package, rig.environment);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        // The message also states the outcome after the reason.
        EXPECT_NE(result.message.find("Nothing was installed."), std::string::npos);
        EXPECT_TRUE(FilesBelow(rig.environment.places.dataHome).empty())
            << ::testing::PrintToString(FilesBelow(rig.environment.places.dataHome));
        EXPECT_FALSE(fs::exists(rig.scratch / "x"));
        EXPECT_FALSE(fs::exists(rig.scratch / "data/x"));
        EXPECT_FALSE(fs::exists(rig.scratch / "home/.xscreensaver"));
    }
}

TEST(Installer, UnpackedSelfExtractingSetupIsCleanedUpOnlyAfterSuccess) {
    SetupRig rig;
    rig.Package(false);
    WriteTextFile(rig.package + "/setup.exe", "setup program bytes");
    // The setup program lives inside the package, as when a self-extracting setup unpacks itself
    // there, and removePackage asks for the package to be deleted after the install.
    rig.environment.selfPath = rig.package + "/setup.exe";
    rig.environment.removePackage = true;
    rig.environment.probe.pluginPresent = [](const std::string&) { return false; };
    // With every plugin reported missing the install fails, and the package must be left whole so
    // it can be run again.
    EXPECT_FALSE(InstallPackage(rig.package, rig.environment).ok);
    EXPECT_EQ(testing::FilesIn(rig.package),
              (std::vector<std::string>{"Setup.CAB", "setup.exe", "setup.lst"}));
    rig.environment.probe.pluginPresent = [](const std::string&) { return true; };
    ASSERT_TRUE(InstallPackage(rig.package, rig.environment).ok);
    // After success the package folder is emptied, yet the tesssetup copy was taken from it first.
    EXPECT_TRUE(testing::FilesIn(rig.package).empty());
    EXPECT_EQ(ReadTextFile(rig.Folder() + "/tesssetup"), "setup program bytes");
}

TEST(Installer, RelativeHomeInstallsNothing) {
    SetupRig rig;
    rig.Package(false);
    // Relative data and home folders are refused, with a message that names HOME.
    rig.environment.places = {"relative/data", "relative"};
    SetupResult result = InstallPackage(rig.package, rig.environment);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("HOME"), std::string::npos);
}

TEST(Installer, UninstallTakesOnlyNamesOfInstalledShows) {
    SetupRig rig;
    // The empty id, ids with path parts, and an id never installed are all refused.
    for (const char* name : {"", "../x", "a/b", "Nothing"})
        EXPECT_FALSE(UninstallShow(name, rig.environment).ok) << name;
}

TEST(Installer, LogLinesOutsideTheInstallFoldersAreNotRemoved) {
    SetupRig rig;
    rig.Package(false);
    ASSERT_TRUE(InstallPackage(rig.package, rig.environment).ok);
    // A record edited to name a file elsewhere: uninstalling leaves that file alone.
    WriteTextFile(rig.scratch / "precious", "keep");
    const std::string log = rig.environment.places.LogPath("Show");
    // Two hand-written file records: one is an absolute path outside the install folders, and one
    // climbs out of the root with "..". The uninstall still succeeds and the file stays.
    WriteTextFile(log, ReadTextFile(log) + "file\t" + rig.scratch / "precious" + "\n" + "file\t" +
                           rig.environment.places.Root() + "/../../precious\n");
    ASSERT_TRUE(UninstallShow("Show", rig.environment).ok);
    EXPECT_EQ(ReadTextFile(rig.scratch / "precious"), "keep");
}

TEST(Installer, IdsAndExecArguments) {
    // Spaces become underscores and the extension is dropped, so "..scr" leaves no id.
    EXPECT_EQ(InstallId("My Show.exe"), "My_Show");
    EXPECT_EQ(InstallId("Show.scr"), "Show");
    EXPECT_EQ(InstallId("..scr"), "");
    // The path is quoted. Inside the quotes, $ and " each take a backslash, which is doubled again
    // because the Exec value is itself an escaped string, and % is doubled.
    EXPECT_EQ(DesktopExecArgument("/a b/$x\"y%"), "\"/a b/\\\\$x\\\\\"y%%\"");
}

}  // namespace
}  // namespace tess::setup
