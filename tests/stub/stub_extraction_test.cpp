// The extractor on archives laid out by hand, so that it is checked against the layout and not
// only against its own generator. Every case runs twice: through the built static stub at the
// front of the archive, and through the same logic inside this test.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "stub/extractor.h"
#include "tests/stub/archive_fixture.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

// One file in the archive: its name goes into the directory and its content into the data part.
struct Carried {
    std::string name;
    std::string content;
};

// Each case is written, extracted and compared; extracted lists every regular file expected below
// the scratch folder apart from the archive, and a started file adds its .ran record to that list.
struct ExtractionCase {
    const char* what;
    std::vector<Carried> files;  // the data part, in order; the directory lists them the same way
    std::string runName;
    std::string folder;                            // "@" stands for the case's extraction folder
    std::string directoryTail;                     // replaces "[END]\n" when not empty
    std::string message;                           // the error box text, empty for none
    std::map<std::string, std::string> extracted;  // below the scratch folder
    std::string started;                           // a file that was started, "" for none
};

// Builds the marker line, run name and folder, then for each file its name and decimal size, then
// the tail. For a.txt holding "alpha", run name a.txt and folder /f/, the text is "[EXTRACTOR]",
// "a.txt", "/f/", "a.txt", "5", "[END]", each on its own line.
std::string Directory(const std::vector<Carried>& files, const std::string& runName,
                      const std::string& folder, const std::string& tail = "[END]\n") {
    std::string text = "[EXTRACTOR]\n" + runName + "\n" + folder + "\n";
    for (const Carried& file : files) {
        text += file.name + "\n" + std::to_string(file.content.size()) + "\n";
    }
    return text + tail;
}

// Contents are joined with nothing between them, so only the sizes in the directory tell where one
// file ends.
std::string DataOf(const std::vector<Carried>& files) {
    std::string data;
    for (const Carried& file : files) {
        data += file.content;
    }
    return data;
}

// An archive of the files whose directory names `runName` and `folder`.
void WriteArchive(const std::string& path, const std::vector<Carried>& files,
                  const std::string& runName, const std::string& folder) {
    // HandArchive pads the stub to its block and appends this data and directory; WriteProgram
    // then makes the result executable.
    WriteProgram(path, HandArchive(DataOf(files), Directory(files, runName, folder)));
}

std::vector<ExtractionCase> Cases() {
    const std::string script = MarkingScript();
    // A whole fake directory inside file data: extraction must follow the real directory after the
    // data and write this content out unchanged.
    const std::string markerData = "before [EXTRACTOR]\nx\n~\n[END]\n after";
    // A directoryTail adds entries after the real files: huge claims 99999 bytes the data lacks,
    // and two sizes of 2^64 − 1 plus 5 pass 64 bits, both expected as "Corrupt file", while a bad
    // name or a missing [END] is expected as "Corrupt File". "@sub" has no slash, so names join
    // straight onto it as outsuba.txt. An unlisted run name still extracts the files but starts
    // nothing.
    return {
        {"several files, run name in another case",
         {{"a.txt", "alpha"}, {"setup.sh", script}, {"b.bin", std::string("\0\1\2", 3)}},
         "SETUP.SH",
         "@",
         "",
         "",
         {{"out/a.txt", "alpha"},
          {"out/setup.sh", script},
          {"out/b.bin", std::string("\0\1\2", 3)}},
         "out/setup.sh"},
        {"zero-length file and data holding the marker",
         {{"empty", ""}, {"marker.txt", markerData}, {"run.sh", script}},
         "run.sh",
         "@",
         "",
         "",
         {{"out/empty", ""}, {"out/marker.txt", markerData}, {"out/run.sh", script}},
         "out/run.sh"},
        {"run name not in the list",
         {{"a.txt", "alpha"}},
         "missing.exe",
         "@",
         "",
         "missing.exe is not in the file list!",
         {{"out/a.txt", "alpha"}},
         ""},
        {"folder without the trailing slash",
         {{"a.txt", "alpha"}},
         "a.txt",
         "@sub",
         "",
         "",
         {{"outsuba.txt", "alpha"}},
         ""},
        {"marker without [END]", {{"a.txt", "alpha"}}, "a.txt", "@", "\n", "Corrupt File", {}, ""},
        {"sizes adding up to more than the file",
         {{"a.txt", "alpha"}},
         "a.txt",
         "@",
         "huge\n99999\n[END]\n",
         "Corrupt file",
         {},
         ""},
        {"sizes adding up past 64 bits",
         {{"a.txt", "alpha"}},
         "a.txt",
         "@",
         "h1\n18446744073709551615\nh2\n18446744073709551615\n[END]\n",
         "Corrupt file",
         {},
         ""},
        {"a name that leaves the folder",
         {{"a.txt", "alpha"}},
         "a.txt",
         "@",
         "../escape\n0\n[END]\n",
         "Corrupt File",
         {},
         ""},
        {"a name of ..",
         {{"a.txt", "alpha"}},
         "a.txt",
         "@",
         "..\n0\n[END]\n",
         "Corrupt File",
         {},
         ""},
    };
}

// The case's file "started" has its marking file, and nothing else runs late.
void ExpectOutcome(const ExtractionCase& c, const ScratchFolder& scratch, const std::string& how) {
    std::map<std::string, std::string> expected = c.extracted;
    if (!c.started.empty()) {
        // The script is started by a program the test does not wait for, so its record is awaited;
        // the script moves its .ran.part into place, so a .ran that exists is already complete.
        ASSERT_TRUE(WaitForFile(scratch / (c.started + ".ran"))) << c.what << how;
        // $0 is the path the script was started by, here the absolute extracted path, followed by
        // echo's line end.
        expected[c.started + ".ran"] = scratch / c.started + "\n";
        struct stat info {};
        ASSERT_EQ(stat((scratch / c.started).c_str(), &info), 0);
        EXPECT_TRUE(info.st_mode & S_IXUSR) << c.what << how;
    }
    // Any extra regular file makes the maps differ; an empty folder does not show up. The archive
    // is dropped from the found set because it is not an extraction result.
    std::map<std::string, std::string> found = FolderContents(scratch.Path());
    found.erase("archive");
    EXPECT_EQ(found, expected) << c.what << how;
}

TEST(StubExtraction, ExtractsAndStartsOrRefusesArchivesLaidOutByHand) {
    for (const ExtractionCase& c : Cases()) {
        // false runs the stub at the front of the archive as its own process; true calls
        // RunExtractor in this process on the same file.
        for (bool inProcess : {false, true}) {
            ScratchFolder scratch;
            std::string folder = c.folder;
            // "@" becomes <scratch>/out/ and "@sub" becomes <scratch>/outsub with no slash; any
            // other folder is used as written.
            if (folder.front() == '@') {
                folder = scratch / ("out" + folder.substr(1) + (folder == "@" ? "/" : ""));
            }
            std::string archive = scratch / "archive";
            WriteProgram(archive, HandArchive(DataOf(c.files), Directory(c.files, c.runName, folder,
                                                                         c.directoryTail.empty()
                                                                             ? "[END]\n"
                                                                             : c.directoryTail)));
            std::string how = inProcess ? " (in process)" : " (stub program)";
            if (inProcess) {
                // The buffer holds kMessageMax characters and a terminator; on success the message
                // must be the empty string.
                char message[stub::kMessageMax + 1];
                bool ok = stub::RunExtractor(archive.c_str(), message);
                EXPECT_EQ(ok, c.message.empty()) << c.what;
                EXPECT_EQ(std::string(message), c.message) << c.what;
            } else {
                // DISPLAY and WAYLAND_DISPLAY are removed so that the error appears as a line on
                // the output; the stub must exit with 0 even when it refuses the archive.
                ProgramRun run = RunProgram({archive}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
                EXPECT_EQ(run.exitCode, 0) << c.what;
                EXPECT_EQ(run.output,
                          c.message.empty() ? "" : "Extractor Error: " + c.message + "\n")
                    << c.what;
            }
            ExpectOutcome(c, scratch, how);
        }
    }
}

TEST(StubExtraction, TildeMeansTheTemporaryFolder) {
    for (bool inProcess : {false, true}) {
        ScratchFolder scratch;
        std::string archive = scratch / "archive";
        WriteArchive(archive, {{"a.txt", "alpha"}, {"go.sh", MarkingScript()}}, "go.sh", "~");
        // Without the trailing slash, as $TMPDIR often is.
        std::string temp = scratch / "temp";
        fs::create_directory(temp);
        if (inProcess) {
            // The old value is copied before setenv, which may invalidate the pointer getenv
            // returned, and is put back afterwards because TMPDIR changes for the whole test
            // process.
            const char* saved = std::getenv("TMPDIR");
            std::string restore = saved != nullptr ? saved : "";
            setenv("TMPDIR", temp.c_str(), 1);
            char message[stub::kMessageMax + 1];
            EXPECT_TRUE(stub::RunExtractor(archive.c_str(), message)) << message;
            if (saved != nullptr) {
                setenv("TMPDIR", restore.c_str(), 1);
            } else {
                unsetenv("TMPDIR");
            }
        } else {
            EXPECT_EQ(RunProgram({archive}, {{"TMPDIR", temp}, {"DISPLAY", ""}}).output, "");
        }
        // The files land at temp plus "/name", so the extractor adds the separator this TMPDIR
        // lacks.
        ASSERT_TRUE(WaitForFile(temp + "/go.sh.ran"));
        EXPECT_EQ(ReadTextFile(temp + "/a.txt"), "alpha");
        EXPECT_EQ(ReadTextFile(temp + "/go.sh.ran"), temp + "/go.sh\n");
    }
}

TEST(StubExtraction, ReportsWhatStopsItBeforeTheDirectory) {
    ScratchFolder scratch;
    // The stub alone carries no directory.
    std::string bare = scratch / "bare";
    // The bare stub holds no marker, as the stub binary test checks, so there is no directory to
    // find.
    WriteProgram(bare, StubImage());
    EXPECT_EQ(RunProgram({bare}, {{"DISPLAY", ""}}).output,
              "Extractor Error: No files to extract\n");

    // 4 GiB or more cannot be an archive; a sparse file costs no disk.
    std::string big = scratch / "big";
    WriteProgram(big, HandArchive("x", "[EXTRACTOR]\nx\n~\n[END]\n"));
    // 0x100000000 bytes is exactly 4 GiB; the added bytes are zeros after the directory, and the
    // expected error is about size alone.
    fs::resize_file(big, 0x100000000ull);
    ProgramRun run = RunProgram({big}, {{"DISPLAY", ""}});
    EXPECT_EQ(run.output, "Extractor Error: File too big\n");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(StubExtraction, NeverWritesThroughALinkPlantedInTheFolder) {
    ScratchFolder scratch;
    std::string victim = scratch / "victim";
    WriteTextFile(victim, "keep");
    fs::create_directory(scratch / "out");
    // A link named like the archive's only file points at victim; creating the file must fail
    // instead of following the link, leaving victim's content unchanged.
    fs::create_symlink(victim, scratch / "out/a.txt");
    std::string archive = scratch / "archive";
    WriteArchive(archive, {{"a.txt", "alpha"}}, "a.txt", scratch / "out/");
    EXPECT_EQ(RunProgram({archive}, {{"DISPLAY", ""}}).output,
              "Extractor Error: Failed to a create file. Aborting.\n");
    EXPECT_EQ(ReadTextFile(victim), "keep");
}

TEST(StubExtraction, ShowsTheErrorInADialogWhenADisplayIsThere) {
    // Fake dialog tools that record their arguments (and xmessage its standard input).
    struct Tool {
        std::string name;
        std::string expected;
    };
    // The run name "-x" makes the message start with a dash; the expected records show it reaching
    // zenity inside --text=, kdialog as the argument after --error, and xmessage on standard input
    // after -file -.
    const std::string message = "-x is not in the file list!";
    const Tool tools[] = {
        {"zenity", "--error|--no-markup|--title=Extractor Error|--text=" + message + "|\n"},
        {"kdialog", "--title|Extractor Error|--error|" + message + "|\n"},
        {"xmessage", "-title|Extractor Error|-center|-buttons|OK|-file|-|\n" + message},
    };
    for (const Tool& tool : tools) {
        ScratchFolder scratch;
        std::string bin = scratch / "bin";
        fs::create_directory(bin);
        // Each fake writes every argument followed by '|', then a line end; the xmessage one also
        // appends its standard input, which by the expected record carries the message with no
        // line end. cat is named by full path because PATH holds only bin.
        WriteProgram(
            bin + "/" + tool.name,
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > " + scratch.Path() +
                "/args\necho >> " + scratch.Path() + "/args\n" +
                (tool.name == "xmessage" ? "/bin/cat >> " + scratch.Path() + "/args\n" : ""));
        std::string archive = scratch / "archive";
        WriteArchive(archive, {{"a.txt", "alpha"}}, "-x", scratch / "out/");
        // PATH holds only bin, so this round's fake is the only dialog tool that can be found; the
        // fakes need no display server behind DISPLAY.
        ProgramRun run = RunProgram({archive}, {{"DISPLAY", ":99"}, {"PATH", bin}});
        // The output line is expected as well, even when a dialog tool ran.
        EXPECT_EQ(run.output, "Extractor Error: " + message + "\n") << tool.name;
        // The stub waits for the dialog, so its record is complete now.
        EXPECT_EQ(ReadTextFile(scratch / "args"), tool.expected) << tool.name;
    }
}

}  // namespace
}  // namespace tess
