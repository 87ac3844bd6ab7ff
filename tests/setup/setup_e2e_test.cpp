// From the sample project to an installed show and back, through the programs a user runs:
// tessmaker --build --setup writes one self-extracting setup program; running it (with a fresh
// HOME) unpacks the package and starts tesssetup, which installs and registers the show; the
// uninstall program it leaves removes every file again. A Flash show's setup brings the Flash
// runtime, which stays for other shows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "common/project_file.h"
#include "common/settings_store.h"
#include "player/payload/payload_reader.h"
#include "player/render/flash/flash_runtime.h"
#include "tests/maker/saver_build/build_fixture.h"
#include "tests/support/program_run.h"

namespace tess {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::RunProgram;

const std::string kBin = TESS_BIN_DIR;

std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_directory())
            files.push_back(it->path().string());
    }
    return files;
}

class SetupEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* program : {"tessmaker", "tesssetup", "tesssample", "tessinfo"}) {
            if (!fs::exists(kBin + "/" + program))
                GTEST_SKIP() << program << " is not built (core-only build)";
        }
        for (const char* folder : {"home", "tmp", "fakebin", "sample"})
            fs::create_directories(scratch_ / folder);
        // XScreenSaver itself is not needed to register a saver; the installer only asks
        // whether it is there.
        WriteTextFile(scratch_ / "fakebin/xscreensaver", "#!/bin/sh\nexit 0\n");
        chmod((scratch_ / "fakebin/xscreensaver").c_str(), 0755);
        ProgramRun sample = RunProgram({kBin + "/tesssample", scratch_ / "sample"});
        ASSERT_EQ(sample.exitCode, 0) << sample.output;
        project_ = scratch_ / "sample/Sample.tvp";
    }

    std::map<std::string, std::string> Variables() const {
        // No system data folders: the maker finds the Flash runtime beside itself only.
        return {{"HOME", scratch_ / "home"},
                {"XDG_DATA_HOME", scratch_ / "home/.local/share"},
                {"XDG_DATA_DIRS", scratch_ / "no-system-data"},
                {"XDG_CONFIG_HOME", scratch_ / "home/.config"},
                {"XDG_STATE_HOME", scratch_ / "home/.local/state"},
                {"TMPDIR", scratch_ / "tmp"},
                {"PATH", scratch_ / "fakebin" + ":/usr/bin:/bin"}};
    }
    std::string Data() const { return scratch_ / "home/.local/share/tessavue"; }

    // Builds the setup program and runs it; true when tesssetup recorded the install in time.
    void BuildAndRunSetup(bool slideshow, bool flash = false) {
        const std::string setup = scratch_ / "SampleSetup.exe";
        std::vector<std::string> build = {kBin + "/tessmaker", "--build", "--setup", setup};
        if (slideshow)
            build.push_back("--slideshow");
        if (flash)
            build.push_back("--flash");
        build.push_back(project_);
        ProgramRun built = RunProgram(build, Variables());
        ASSERT_EQ(built.exitCode, 0) << built.output;
        ASSERT_TRUE(fs::exists(setup)) << built.output;

        ProgramRun started = RunProgram({setup}, Variables());
        ASSERT_EQ(started.exitCode, 0) << started.output;
        // The stub starts the setup program without waiting for it.
        const std::string log = Data() + "/installed/Sample.log";
        for (int round = 0; round < 600 && !fs::exists(log); ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(fs::exists(log));
        // The unpacked package goes once the show is installed.
        for (int round = 0; round < 50 && !fs::is_empty(scratch_ / "tmp"); ++round)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(testing::FilesIn(scratch_ / "tmp").empty());
    }

    // The installed show carries its payload whole: its index reads and tessinfo lists it.
    void ExpectPlayable(const std::string& show) {
        std::optional<PayloadTables> tables = ReadPayload(show, false);
        ASSERT_TRUE(tables);
        EXPECT_FALSE(tables->SlideTable.empty());
        ProgramRun info = RunProgram({kBin + "/tessinfo", show}, Variables());
        EXPECT_EQ(info.exitCode, 0) << info.output;
    }

    // Everything goes but a shared Flash runtime.
    void Uninstall() {
        ProgramRun removed =
            RunProgram({Data() + "/shows/Sample/tesssetup", "--uninstall", "Sample"}, Variables());
        EXPECT_EQ(removed.exitCode, 0) << removed.output;
        if (fs::exists(Data() + "/flash"))
            EXPECT_EQ(testing::FilesIn(Data()), std::vector<std::string>{"flash"});
        else
            EXPECT_FALSE(fs::exists(Data())) << ::testing::PrintToString(FilesBelow(Data()));
    }

    // Adds a Flash slide to the sample project; the build and the package go by its name.
    void AddFlashSlide() {
        auto store = MakeMemorySettingsStore();
        ProjectFileEnv env{*store, kBin};
        ProjectDocument document;
        LoadFile(project_, document, env);
        WriteTextFile(scratch_ / "sample/movie.swf", testing::MediaBytes("swf", 2000));
        document.project.slides.push_back(
            testing::Slide(std::to_string(document.project.slides.size() + 1), scratch_ / "sample",
                           "movie.swf", "2000"));
        SaveFile(project_, document, env);
    }

    ScratchFolder scratch_;
    std::string project_;
};

TEST_F(SetupEndToEnd, ScreensaverIsInstalledRegisteredPlayableAndUninstalled) {
    BuildAndRunSetup(false);
    const std::string show = Data() + "/shows/Sample/Sample.scr";
    ASSERT_TRUE(fs::exists(show));
    ExpectPlayable(show);
    const std::string xscreensaver = ReadTextFile(scratch_ / "home/.xscreensaver");
    EXPECT_NE(xscreensaver.find(show + " --root"), std::string::npos) << xscreensaver;
    EXPECT_NE(xscreensaver.find("mode:\t\tone"), std::string::npos);
    Uninstall();
    EXPECT_EQ(ReadTextFile(scratch_ / "home/.xscreensaver").find(show), std::string::npos);
}

TEST_F(SetupEndToEnd, FlashShowBringsTheRuntimeThatThePlayerThenFinds) {
    const std::string runtime = kBin + "/../share/tessavue/flash";
    if (!render::HoldsFlashRuntime(runtime))
        GTEST_SKIP() << "Ruffle is not in the build tree (scripts/install-deps fetches it)";
    AddFlashSlide();
    BuildAndRunSetup(false, true);
    const std::string installed = Data() + "/flash";
    EXPECT_EQ(testing::FilesIn(installed), testing::FilesIn(runtime));
    for (const std::string& name : testing::FilesIn(runtime))
        EXPECT_EQ(fs::file_size(installed + "/" + name), fs::file_size(runtime + "/" + name));
    ExpectPlayable(Data() + "/shows/Sample/Sample.scr");
    // The player's own lookup, with this user's data folder, finds it.
    ::setenv("XDG_DATA_HOME", (scratch_ / "home/.local/share").c_str(), 1);
    ::unsetenv("TESSAVUE_FLASH_RUNTIME");
    EXPECT_EQ(render::FindFlashRuntime(""), installed);
    ::unsetenv("XDG_DATA_HOME");
    Uninstall();
    EXPECT_TRUE(render::HoldsFlashRuntime(installed));
}

TEST_F(SetupEndToEnd, SlideshowIsInstalledWithItsLaunchersAndUninstalled) {
    BuildAndRunSetup(true);
    const std::string show = Data() + "/shows/Sample/Sample.exe";
    ASSERT_TRUE(fs::exists(show));
    ExpectPlayable(show);
    const std::string applications = scratch_ / "home/.local/share/applications";
    const std::string launcher = ReadTextFile(applications + "/tessavue-Sample.desktop");
    EXPECT_NE(launcher.find("Exec=\"" + show + "\""), std::string::npos) << launcher;
    EXPECT_TRUE(fs::exists(applications + "/tessavue-Sample-uninstall.desktop"));
    EXPECT_FALSE(fs::exists(scratch_ / "home/.xscreensaver"));
    Uninstall();
    EXPECT_TRUE(FilesBelow(applications).empty());
}

}  // namespace
}  // namespace tess
