// CreateScreenSaver when the build cannot finish: missing template, a folder or a full disk in
// the output's way, killed builds. A failure leaves the previous file and nothing else behind.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "common/temp_files.h"
#include "common/text.h"
#include "maker/saver_build/build_texts.h"
#include "player/payload/payload_reader.h"
#include "tests/maker/saver_build/build_fixture.h"

namespace tess::testing {
namespace {

// Each case's prepare returns the output path and may also change the project. The expected text
// is compared only as a prefix, because error reports carry more text after it.
TEST(CreateScreenSaver, SilentFailuresReturnTheirTextAndLeaveNothing) {
    struct Case {
        std::string label;
        std::function<std::string(const ScratchFolder&, BuildRig&)> prepare;  // the output
        std::string expected;  // the result, or its start for error reports
        bool errorReport;
        // Overwriting defaults to on, so an existing output is replaced without a question; only
        // the "output exists" case turns it off.
        bool overwrite = true;
    };
    // "OUT" in an expected text stands for the scratch out folder and is replaced before the
    // comparison.
    const Case cases[] = {
        {"no files",
         [](const ScratchFolder& s, BuildRig& rig) {
             rig.document.project.slides.clear();
             return s / "out/Show.scr";
         },
         "No files in project.", false},
        {"missing folder", [](const ScratchFolder& s, BuildRig&) { return s / "nowhere/Show.scr"; },
         "Error in frmMain::CreateScreenSaver : (53) File not found", true},
        {"output is a folder",
         [](const ScratchFolder& s, BuildRig&) {
             std::filesystem::create_directories(s / "out/Show.scr");
             return s / "out/Show.scr";
         },
         "Couldn't delete or access the file.", false},
        {"output exists",
         [](const ScratchFolder& s, BuildRig&) {
             WriteTextFile(s / "out/Show.scr", "older");
             return s / "out/Show.scr";
         },
         "The file: \"OUT/Show.scr\" already exists.", false, false},
        {"no name", [](const ScratchFolder&, BuildRig&) { return std::string(); },
         "No file name was given for the output.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchFolder scratch;
        std::filesystem::create_directories(scratch / "out");
        BuildRig rig;
        rig.document.project.slides = {
            Slide("1", scratch.Path(), "a.jpg", WriteMedia(scratch, "a.jpg", 100))};
        std::string output = c.prepare(scratch, rig);
        // The out folder is listed before the build. The listing must match afterwards, so no
        // partial file and no new output can be left there.
        std::vector<std::string> before = FilesIn(scratch / "out");
        BuildRequest request = Silent(output);
        request.OverwriteFile = c.overwrite;
        BuildOutcome outcome = rig.Run(request);
        std::string expected = ReplaceAll(c.expected, "OUT", scratch / "out");
        EXPECT_EQ(outcome.result.substr(0, expected.size()), expected);
        EXPECT_EQ(outcome.status, BuildStatus::Failed);
        // Only the missing-folder case goes through the error reporter; the others return their
        // text without it.
        EXPECT_EQ(rig.questions.errors.size(), c.errorReport ? 1u : 0u);
        EXPECT_EQ(FilesIn(scratch / "out"), before);
        // The progress display must be closed on every failure path.
        EXPECT_FALSE(rig.progress.inProgress);
    }
}

// The empty third argument gives the build no resources, so loading the template fails before
// anything is written.
TEST(CreateScreenSaver, MissingTemplateResourceIsAnError) {
    ScratchFolder scratch;
    BuildRig rig;
    rig.document.project.slides = {Slide("1", scratch.Path(), "a.jpg", "0")};
    BuildContext context{rig.document, *rig.store, {},        rig.questions,
                         rig.progress, "/",        "frmTest", false,
                         {},           nullptr,    {}};
    BuildOutcome outcome = CreateScreenSaver(Silent(scratch / "Show.scr"), context);
    EXPECT_EQ(outcome.result,
              "Error in frmMain::CreateScreenSaver : (326) Resource with identifier '102' not "
              "found");
    // The scratch folder stays empty: the template failure leaves no output or partial file.
    EXPECT_EQ(FilesIn(scratch.Path()), std::vector<std::string>{});
}

// A folder with content sits where the output should go, so every delete attempt fails. The rig
// counts each wait between attempts, and here there are 11.
TEST(CreateScreenSaver, DeleteRetriesElevenTimesBeforeGivingUp) {
    ScratchFolder scratch;
    BuildRig rig;
    rig.document.project.slides = {Slide("1", scratch.Path(), "a.jpg", "0")};
    std::filesystem::create_directories(scratch / "Show.scr/inside");
    BuildRequest request = Silent(scratch / "Show.scr");
    request.NoMsgBox = false;
    request.OverwriteFile = true;
    BuildOutcome outcome = rig.Run(request);
    EXPECT_EQ(rig.progress.pauses, 11);
    // The box shown for the failed delete carries the message, so the result text is empty.
    EXPECT_EQ(outcome.result, "");  // the message box said it
    ASSERT_EQ(rig.questions.Count(BuildBox::DeleteFailed), 1);
    EXPECT_EQ(rig.questions.asked.back().text, DeleteFailedText(false, scratch / "Show.scr"));
    // The build gives up without touching the folder or its content.
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "Show.scr/inside"));
}

// Runs a silent build in a child whose files may not grow past `limit` bytes.
std::string BuildWithFileSizeLimit(const std::string& media, const std::string& output,
                                   rlim_t limit, bool overwrite = false) {
    // The pipe carries the child's result text back to the parent, because the size limit has to
    // apply to the child alone.
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "pipe failed";
    pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child, so the build's own failure path runs.
        signal(SIGXFSZ, SIG_IGN);
        rlimit cap{limit, limit};
        // RLIMIT_FSIZE caps how large any file written by this process may grow.
        setrlimit(RLIMIT_FSIZE, &cap);
        BuildRig rig;
        rig.document.project.slides = {Slide("1", media, "big.jpg", "0")};
        BuildRequest request = Silent(output);
        request.OverwriteFile = overwrite;
        BuildOutcome outcome = rig.Run(request);
        // "BUILT" stands for success, so the parent can tell it from any failure text.
        std::string text = outcome.status == BuildStatus::Built ? "BUILT" : outcome.result;
        ssize_t ignored = write(pipeFds[1], text.data(), text.size());
        (void)ignored;
        // _exit leaves without running exit handlers or static destructors copied from the parent,
        // so test state is not flushed twice.
        _exit(0);
    }
    // The parent closes its write end so that read sees end-of-file once the child exits.
    close(pipeFds[1]);
    std::string text;
    char buffer[512];
    ssize_t got;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(got));
    close(pipeFds[0]);
    // The child is reaped so it does not linger as a zombie.
    waitpid(child, nullptr, 0);
    return text;
}

// The 3 MB picture cannot fit under a 1 MB file-size limit, so writing the output fails partway.
TEST(CreateScreenSaver, FileSizeLimitEndsWithTheFailureAndNoFile) {
    ScratchFolder scratch;
    WriteMedia(scratch, "big.jpg", 3 << 20);
    std::filesystem::create_directories(scratch / "out");
    std::string result = BuildWithFileSizeLimit(scratch.Path(), scratch / "out/Show.scr", 1 << 20);
    EXPECT_TRUE(result.starts_with("Error in frmMain::CreateScreenSaver : (57) ")) << result;
    EXPECT_NE(result.find("File too large"), std::string::npos) << result;
    // The half-written file is removed, not left under the output's name or as a partial file.
    EXPECT_TRUE(FilesIn(scratch / "out").empty());
}

// An overwriting rebuild that fails midway keeps the previous file whole: it is replaced only
// by the finished new one.
TEST(CreateScreenSaver, FailedRebuildKeepsThePreviousFile) {
    // The output already holds other content before the limited rebuild runs.
    ScratchFolder scratch;
    WriteMedia(scratch, "big.jpg", 3 << 20);
    std::filesystem::create_directories(scratch / "out");
    WriteTextFile(scratch / "out/Show.scr", "the previous build");
    std::string result =
        BuildWithFileSizeLimit(scratch.Path(), scratch / "out/Show.scr", 1 << 20, true);
    EXPECT_NE(result.find("File too large"), std::string::npos) << result;
    // The failed rebuild leaves only the previous file in the folder, and it is unchanged.
    EXPECT_EQ(FilesIn(scratch / "out"), std::vector<std::string>{"Show.scr"});
    EXPECT_EQ(ReadTextFile(scratch / "out/Show.scr"), "the previous build");

    // With an 8 MB limit the 3 MB picture fits, and only then is the old content replaced by the
    // template-prefixed build.
    EXPECT_EQ(BuildWithFileSizeLimit(scratch.Path(), scratch / "out/Show.scr", 8 << 20, true),
              "BUILT");
    EXPECT_TRUE(ReadTextFile(scratch / "out/Show.scr").starts_with(FakeTemplate()));
}

// A build killed outright leaves its hidden partial file; the next build of that output removes
// it, but not the partial file of a build that still runs nor another output's.
TEST(CreateScreenSaver, NextBuildRemovesThePartialFileOfAKilledBuild) {
    // The test needs one partial file from a killed build, one from a live build, and one
    // belonging to another output.
    ScratchFolder scratch;
    std::filesystem::create_directories(scratch / "out");
    const std::string output = scratch / "out/Show.scr";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t killed = fork();
    if (killed == 0) {
        // The child starts writing the output, signals readiness, and then waits in pause, so its
        // partial file is never finished or removed.
        PayloadWriter writer(output);
        writer.WriteTemplateBytes("half a build");
        ssize_t ignored = write(ready[1], "x", 1);
        (void)ignored;
        pause();
        _exit(0);
    }
    char byte;
    // The parent waits for the byte so the kill cannot come before the partial file exists.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    // SIGKILL cannot be caught, so the child runs none of its cleanup.
    kill(killed, SIGKILL);
    waitpid(killed, nullptr, 0);
    ASSERT_EQ(FilesIn(scratch / "out").size(), 1u) << "the killed build left its partial file";

    // This child stays alive only so that its pid belongs to a running process.
    pid_t running = fork();
    if (running == 0) {
        pause();
        _exit(0);
    }
    // Both names follow the ".<output>.<pid>-0.partial" form. The first uses the live pid and this
    // output; the second uses the dead pid but another output's name.
    const std::string runningPartial = ".Show.scr." + std::to_string(running) + "-0.partial";
    const std::string otherPartial = ".Other.scr." + std::to_string(killed) + "-0.partial";
    WriteTextFile(scratch / ("out/" + runningPartial), "still being written");
    WriteTextFile(scratch / ("out/" + otherPartial), "another output's");

    BuildRig rig;
    rig.document.project.slides = {
        Slide("1", scratch.Path(), "a.jpg", WriteMedia(scratch, "a.jpg", 100))};
    // The build runs while the second child is still alive and is killed only after it.
    BuildOutcome outcome = rig.Run(Silent(output));
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    EXPECT_EQ(outcome.status, BuildStatus::Built) << outcome.result;
    // Only the killed build's partial file for Show.scr is gone; the other two partial files stay
    // next to the new output.
    EXPECT_EQ(FilesIn(scratch / "out"),
              (std::vector<std::string>{otherPartial, runningPartial, "Show.scr"}));
}

// A 1 MB tmpfs over the out folder makes the disk fill up while the 3 MB picture is written.
TEST(CreateScreenSaver, FullDiskEndsWithTheFailureAndNoFile) {
    ScratchFolder scratch;
    WriteMedia(scratch, "big.jpg", 3 << 20);
    std::filesystem::create_directories(scratch / "out");
    // Mounting needs privileges the test may lack; in that case it is skipped.
    if (mount("tmpfs", (scratch / "out").c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "mounting a 1 MB tmpfs is not permitted here (" << strerror(errno)
                     << "); FileSizeLimitEndsWithTheFailureAndNoFile stands for it";
    BuildRig rig;
    rig.document.project.slides = {Slide("1", scratch.Path(), "big.jpg", "0")};
    BuildOutcome outcome = rig.Run(Silent(scratch / "out/Show.scr"));
    // The folder is listed before unmounting, because afterwards it would show the underlying
    // directory instead.
    std::vector<std::string> left = FilesIn(scratch / "out");
    umount((scratch / "out").c_str());
    EXPECT_EQ(outcome.status, BuildStatus::Failed);
    EXPECT_NE(outcome.result.find("(61) Disk full"), std::string::npos) << outcome.result;
    EXPECT_TRUE(left.empty());
    // A failed build gives no completion line.
    EXPECT_EQ(outcome.completionLine, "");
}

// A media file that exists but cannot be read is not "missing": the build fails with the error.

}  // namespace
}  // namespace tess::testing
