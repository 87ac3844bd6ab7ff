// A self-extracting setup made by the package step, with the real setup program inside, run as
// a user would run it: the stub unpacks the package into the temporary folder and starts
// tesssetup, which installs the show for the user of a fresh HOME and cleans up after itself.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "maker/saver_build/package/create_support_files.h"
#include "tests/maker/saver_build/build_fixture.h"
#include "tests/support/program_run.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// The package step is pointed at a maker folder holding a copy of tesssetup, and the built
// TripSetup.exe is then run under an isolated environment. Uninstall afterwards goes through the
// tesssetup copy left in the show's folder.
TEST(SelfExtractingSetup, RunningItInstallsTheShowAndUninstallRemovesIt) {
    const std::string setupProgram = std::string(TESS_BIN_DIR) + "/tesssetup";
    if (!fs::exists(setupProgram))
        GTEST_SKIP() << "tesssetup is not built";
    testing::BuildRig rig;
    ScratchFolder scratch;
    for (const char* folder : {"maker", "home", "tmp", "fakebin"})
        fs::create_directories(scratch / folder);
    fs::copy_file(setupProgram, scratch / "maker/tesssetup");
    // The stub xscreensaver only exits 0. Because fakebin comes first on PATH, the installer finds
    // it without XScreenSaver being present.
    WriteTextFile(scratch / "fakebin/xscreensaver", "#!/bin/sh\nexit 0\n");
    fs::permissions(scratch / "fakebin/xscreensaver", fs::perms::owner_all);
    WriteTextFile(scratch / "pic.bmp", testing::MediaBytes("pic", 5000));
    // One picture slide of 5000 bytes gives the build something to pack.
    rig.document.project.slides.push_back(testing::Slide("1", scratch.Path(), "pic.bmp", "5000"));

    BuildRequest request = testing::Silent(scratch / "Trip.scr");
    request.Distribution = true;
    // CabFormat 0 makes the package name its cabinet Setup.CAB, as the setup-list tests show.
    // SelfEXE asks for the self-extracting program.
    request.CabFormat = 0;
    request.Title = "Trip";
    request.SelfEXE = scratch / "TripSetup.exe";
    BuildContext context{
        rig.document,
        *rig.store,
        testing::FakeResources(),
        rig.questions,
        rig.progress,
        "/",
        "frmTest",
        false,
        {},
        &rig.installer,
        MakePackageStep({*rig.store, rig.questions, rig.progress, {}, scratch / "maker"})};
    ASSERT_EQ(CreateScreenSaver(request, context).status, BuildStatus::Built);

    // HOME, the data folder and the temporary folder all live in scratch, so the install touches
    // nothing outside it.
    const std::map<std::string, std::string> variables = {
        {"HOME", scratch / "home"},
        {"XDG_DATA_HOME", scratch / "home/data"},
        {"TMPDIR", scratch / "tmp"},
        {"PATH", scratch / "fakebin" + ":/usr/bin:/bin"}};
    testing::ProgramRun run = testing::RunProgram({scratch / "TripSetup.exe"}, variables);
    // An exit of 0 only shows that the stub started tesssetup. The install log appearing is the
    // sign it finished, polled 300 times at 100 ms, about 30 seconds.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = scratch / "home/data/tessavue/installed/Trip.log";
    for (int round = 0; round < 300 && !fs::exists(log); ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(fs::exists(log));
    const std::string show = scratch / "home/data/tessavue/shows/Trip/Trip.scr";
    EXPECT_EQ(ReadTextFile(show), ReadTextFile(scratch / "Trip.scr"));
    EXPECT_NE(ReadTextFile(scratch / "home/.xscreensaver").find(show + " --root"),
              std::string::npos);
    // tesssetup removes the unpacked package after installing, so the temporary folder is polled
    // for up to 5 seconds before it must be empty.
    for (int round = 0; round < 50 && !fs::is_empty(scratch / "tmp"); ++round)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(testing::FilesIn(scratch / "tmp").empty());

    testing::ProgramRun removed = testing::RunProgram(
        {scratch / "home/data/tessavue/shows/Trip/tesssetup", "--uninstall", "Trip"}, variables);
    EXPECT_EQ(removed.exitCode, 0) << removed.output;
    // Uninstall must remove the whole tessavue data folder and the show's line in .xscreensaver.
    EXPECT_FALSE(fs::exists(scratch / "home/data/tessavue"));
    EXPECT_EQ(ReadTextFile(scratch / "home/.xscreensaver").find(show), std::string::npos);
}

}  // namespace
}  // namespace tess
