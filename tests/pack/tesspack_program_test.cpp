// The built tesspack program with the real stub: its archives extract and start on their own,
// and it stays small enough for the maker's success rule.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "tests/stub/archive_fixture.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// Environment settings for RunProgram that empty both display variables, so the program under test
// finds no display.
const std::map<std::string, std::string> kNoDisplay = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};

TEST(TesspackProgram, ArchiveExtractsIntoTheTemporaryFolderAndStartsTheNamedFile) {
    // Both spellings start the extracted setup.sh, so the run name is matched without regard to
    // case.
    for (const std::string runName : {"setup.sh", "SETUP.SH"}) {
        ScratchFolder scratch;
        WriteTextFile(scratch / "a", "alpha");
        WriteTextFile(scratch / "b", std::string(70000, 'b'));
        WriteTextFile(scratch / "setup.sh", MarkingScript());
        // Run from scratch so the relative output and inputs a and b resolve there; setup.sh is
        // given absolutely, and "~" selects the temporary folder.
        ProgramRun pack = RunProgram(
            {BinPath("tesspack"), "out.exe", runName, "~", "a", "b", scratch / "setup.sh"},
            kNoDisplay, scratch.Path());
        EXPECT_EQ(pack.exitCode, 0);
        EXPECT_EQ(pack.output, "");

        // The stub block is the stub followed by zero bytes.
        std::string archive = ReadTextFile(scratch / "out.exe");
        std::string block = StubImage();
        // The expected block is the stub image padded with zero bytes to kTestStubBlockSize; the
        // archive must be longer, since data and directory follow it.
        block.resize(kTestStubBlockSize, '\0');
        ASSERT_GT(archive.size(), kTestStubBlockSize);
        EXPECT_TRUE(archive.compare(0, kTestStubBlockSize, block) == 0);

        std::string temp = scratch / "temp";
        fs::create_directory(temp);
        // TMPDIR points into scratch, so extraction with "~" lands in temp, where the started
        // script leaves setup.sh.ran.
        ProgramRun run = RunProgram({scratch / "out.exe"}, {{"TMPDIR", temp}, {"DISPLAY", ""}});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, "");
        ASSERT_TRUE(WaitForFile(temp + "/setup.sh.ran")) << runName;
        // Exactly the three carried files plus the marker, whose text is the path the script was
        // started with.
        EXPECT_EQ(FolderContents(temp),
                  (std::map<std::string, std::string>{{"a", "alpha"},
                                                      {"b", std::string(70000, 'b')},
                                                      {"setup.sh", MarkingScript()},
                                                      {"setup.sh.ran", temp + "/setup.sh\n"}}));
    }
}

TEST(TesspackProgram, WarnsOnStandardErrorAndAlwaysExitsWithZero) {
    ScratchFolder scratch;
    WriteTextFile(scratch / "a", "alpha");
    ProgramRun run = RunProgram(
        {BinPath("tesspack"), scratch / "out.exe", "a", "~", scratch / "a", scratch / "missing"},
        kNoDisplay);
    EXPECT_EQ(run.exitCode, 0);
    // A warning is printed as title, a colon and the text, and packing goes on to write the
    // archive.
    EXPECT_EQ(run.output, "File Error: Could not open " + scratch / "missing" + ".\n");
    EXPECT_TRUE(fs::exists(scratch / "out.exe"));

    // Creating the output fails here, yet the exit code stays 0 and only the error text tells.
    run = RunProgram({BinPath("tesspack"), scratch / "none/out.exe", "a", "~", scratch / "a"},
                     kNoDisplay);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Error in PackCommand::RunCommandLine : (76)"), std::string::npos)
        << run.output;
    // The missing folder of the output is not created.
    EXPECT_FALSE(fs::exists(scratch / "none"));
}

TEST(TesspackProgram, SplitsAWholeCommandLineGivenAsOneArgument) {
    ScratchFolder scratch;
    fs::create_directory(scratch / "my dir");
    WriteTextFile(scratch / "my dir/a file.txt", "spaced");
    // The single argument is split by the command-line rules, so the quoted parts keep their
    // blanks.
    ProgramRun run =
        RunProgram({BinPath("tesspack"), "\"my dir/x.exe\" \"a file.txt\" ~ \"my dir/a file.txt\""},
                   kNoDisplay, scratch.Path());
    EXPECT_EQ(run.output, "");
    std::string archive = ReadTextFile(scratch / "my dir/x.exe");
    ASSERT_GT(archive.size(), kTestStubBlockSize);
    // The directory stores the bare name "a file.txt" with its 6 bytes, right after the stub
    // block.
    EXPECT_EQ(archive.substr(kTestStubBlockSize),
              "spaced[EXTRACTOR]\na file.txt\n~\na file.txt\n6\n[END]\n");
}

TEST(TesspackProgram, HelpPrintsTheUsageAndPacksNothing) {
    for (const std::string option : {"--help", "-h", "/?"}) {
        ScratchFolder scratch;
        ProgramRun run = RunProgram({BinPath("tesspack"), option}, kNoDisplay, scratch.Path());
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(run.output.rfind("usage: tesspack OUTPUT RUNNAME FOLDER FILE...\n", 0), 0u)
            << option << ": " << run.output;
        EXPECT_EQ(run.output.find("Error"), std::string::npos) << run.output;
        // Help creates nothing in the working folder, not even the work file.
        EXPECT_TRUE(fs::is_empty(scratch.Path())) << option;
    }
}

// Without arguments and without any display the dialog cannot open: a message says so and
// what to do instead, and nothing aborts.
TEST(TesspackProgram, WithoutADisplaySaysSoInsteadOfAborting) {
    ScratchFolder scratch;
    std::map<std::string, std::string> nothing = kNoDisplay;
    // QT_QPA_PLATFORM is emptied as well, so no platform name comes from the environment.
    nothing["QT_QPA_PLATFORM"] = "";
    ProgramRun run = RunProgram({BinPath("tesspack")}, nothing, scratch.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.rfind("tesspack cannot show its dialog (", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("usage: tesspack OUTPUT RUNNAME FOLDER FILE..."), std::string::npos)
        << run.output;
    // No work file appears, as the dialog never started.
    EXPECT_FALSE(fs::exists(scratch / "temp.bin"));
}

#if TESSPACK_DIALOG_MODULE
TEST(TesspackProgram, WithoutArgumentsLoadsItsDialog) {
    // The dialog creates its work file at start; it waits for a user, so the test ends it.
    ScratchFolder scratch;
    pid_t child = fork();
    if (child == 0) {
        // In the child only chdir, setenv and exec run; if chdir or exec fails it ends with code
        // 127 instead of going on with the test.
        if (chdir(scratch.Path().c_str()) == 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            execl(BinPath("tesspack").c_str(), "tesspack", static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    ASSERT_GT(child, 0);
    bool shown = WaitForFile(scratch / "temp.bin");
    // The dialog never returns on its own, so it is killed and then reaped with waitpid.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Checked only after the child is killed, so a failed wait does not leave it running.
    EXPECT_TRUE(shown);
}
#else
TEST(TesspackProgram, WithoutItsDialogSaysSoAndExitsWithZero) {
    ScratchFolder scratch;
    ProgramRun run = RunProgram({BinPath("tesspack")}, kNoDisplay, scratch.Path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.rfind("tesspack cannot show its dialog (", 0), 0u) << run.output;
    EXPECT_FALSE(fs::exists(scratch / "temp.bin"));
}
#endif

#if TESSPACK_SIZE_LIMITED
TEST(TesspackProgram, MeetsTheMakersLengthRuleForAnArchiveOfSmallFiles) {
    // The maker takes an archive as made when it is at least as long as its files plus the
    // generator, less 58,000 bytes; small files leave the least room.
    ScratchFolder scratch;
    WriteTextFile(scratch / "setup.lst", "x");
    RunProgram({BinPath("tesspack"), scratch / "out.exe", "setup.lst", "~", scratch / "setup.lst"},
               kNoDisplay);
    // With a one-byte input the archive must be at least the size of tesspack less 57,999 bytes.
    EXPECT_GE(fs::file_size(scratch / "out.exe") + 58000,
              fs::file_size(scratch / "setup.lst") + fs::file_size(BinPath("tesspack")));
}
#endif

}  // namespace
}  // namespace tess
