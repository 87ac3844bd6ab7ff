// The command-line mode in process, with a stand-in stub block: the archive's exact bytes, the
// files it leaves out with a warning, and the archives it refuses to write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/error_report.h"
#include "pack/archive_writer.h"
#include "pack/pack_command.h"
#include "tests/support/scratch_folder.h"

namespace tess::pack {
namespace {

namespace fs = std::filesystem;

// The stub block handed to RunCommandLine and ArchiveWriter; every expected archive below starts
// with exactly these bytes, as StubBytes returns them.
const std::vector<unsigned char> kFakeStub(28672, 0x5A);

// One call of the warning callback; the defaulted equality lets a test compare the whole ordered
// list of warnings in a single EXPECT_EQ.
struct Warning {
    std::string title;
    std::string text;
    bool operator==(const Warning&) const = default;
};

struct Packing {
    std::vector<Warning> warnings;
    std::string error;  // the description of a TessError, empty when none was thrown
};

// Builds the request as the program does and runs it with kFakeStub, collecting warnings in call
// order; a TessError is kept as its description so a refused archive becomes a checkable string,
// while any other exception still escapes.
Packing Pack(const std::vector<std::string>& arguments) {
    Packing packing;
    try {
        RunCommandLine(RequestFromArguments(arguments), kFakeStub,
                       [&packing](const std::string& title, const std::string& text) {
                           packing.warnings.push_back({title, text});
                       });
    } catch (const TessError& error) {
        packing.error = error.Description();
    }
    return packing;
}

std::string StubBytes() {
    return std::string(kFakeStub.begin(), kFakeStub.end());
}

// Sorted because directory_iterator gives no set order; tests use it to show that only the inputs
// and the archive are left.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs in the scratch folder, so that a file given without any folder is found there.
class InFolder {
  public:
    // The previous directory is saved so the destructor can go back; declared after the
    // ScratchFolder, an InFolder is destroyed first, while the scratch folder still exists.
    explicit InFolder(const std::string& folder) : previous_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(previous_); }

  private:
    fs::path previous_;
};

TEST(PackCommand, WritesStubDataAndDirectoryInArgumentOrder) {
    ScratchFolder scratch;
    WriteTextFile(scratch / "first.txt", "first");
    fs::create_directory(scratch / "sub");
    WriteTextFile(scratch / "sub/second.bin", std::string("\0[EXTRACTOR]\n\0", 14));
    WriteTextFile(scratch / "plain", "no folder given");
    WriteTextFile(scratch / "empty", "");
    InFolder here(scratch.Path());

    // The output and the input "plain" are relative and resolve in scratch through InFolder; the
    // run name is not among the files and is still written as given.
    Packing packing = Pack({"out.exe", "NotCarried.exe", "/opt/target/", scratch / "first.txt",
                            scratch / "missing", scratch / "sub/second.bin", "plain",
                            scratch / "empty", scratch / "sub", ""});

    EXPECT_EQ(packing.error, "");
    // A missing file, a zero-length file and a folder all read as "Could not open", and the empty
    // argument leaves nothing before the period.
    EXPECT_EQ(packing.warnings,
              (std::vector<Warning>{{"File Error", "Could not open " + scratch / "missing" + "."},
                                    {"File Error", "Could not open " + scratch / "empty" + "."},
                                    {"File Error", "Could not open " + scratch / "sub" + "."},
                                    {"File Error", "Could not open ."}}));
    // Data follows argument order and bare names are stored, so "first" gives first.txt and 5;
    // second.bin holds the start marker and NUL bytes yet is copied unchanged, and skipped inputs
    // get neither data nor entry.
    EXPECT_EQ(ReadTextFile(scratch / "out.exe"),
              StubBytes() + "first" + std::string("\0[EXTRACTOR]\n\0", 14) + "no folder given" +
                  "[EXTRACTOR]\nNotCarried.exe\n/opt/target/\nfirst.txt\n5\nsecond.bin\n14\n"
                  "plain\n15\n[END]\n");
    // The archive is a program; nothing else is left beside it.
    EXPECT_NE(fs::status(scratch / "out.exe").permissions() & fs::perms::owner_exec,
              fs::perms::none);
    // No work or partial file outlives the run.
    EXPECT_EQ(NamesIn(scratch.Path()),
              (std::vector<std::string>{"empty", "first.txt", "out.exe", "plain", "sub"}));
}

TEST(PackCommand, CopiesFilesAroundTheCopyPieceWhole) {
    ScratchFolder scratch;
    std::vector<std::string> arguments = {scratch / "out.exe", "f0", "~"};
    std::string data;
    std::string directory = "[EXTRACTOR]\nf0\n~\n";
    int index = 0;
    // The sizes straddle 1,000,000 bytes and include its double, so files end one byte short of,
    // exactly at, and one byte past that length.
    for (std::size_t size : {999999u, 1000000u, 1000001u, 2000000u}) {
        std::string content(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            // The byte depends on position and file size, e.g. for 999999 bytes byte 0 is 999999 %
            // 251 = 15 and byte 1 is 22, so a piece skipped, repeated or swapped would not match.
            content[i] = static_cast<char>((i * 7 + size) % 251);
        }
        std::string name = "f" + std::to_string(index++);
        WriteTextFile(scratch / name, content);
        arguments.push_back(scratch / name);
        data += content;
        directory += name + "\n" + std::to_string(size) + "\n";
    }
    EXPECT_EQ(Pack(arguments).error, "");
    // EXPECT_TRUE rather than EXPECT_EQ keeps a failure from printing megabytes of both strings.
    EXPECT_TRUE(ReadTextFile(scratch / "out.exe") == StubBytes() + data + directory + "[END]\n");
}

TEST(ArchiveWriter, CopiesFromAPipeAsFromAFile) {
    // A pipe cannot be copied by the kernel's file-to-file copy; reads and writes take over.
    ScratchFolder scratch;
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Closing the write end gives the reader end of file after five bytes, so CopyFrom, allowed up
    // to 100, must return the 5 it got.
    ASSERT_EQ(write(ends[1], "piped", 5), 5);
    close(ends[1]);
    {
        // The writer has its own scope so it is destroyed before the file is read; Commit appends
        // the given text after the copied data.
        ArchiveWriter writer(scratch / "out.exe", kFakeStub);
        EXPECT_EQ(writer.CopyFrom(ends[0], 100), 5u);
        writer.Commit("[directory]");
    }
    close(ends[0]);
    EXPECT_EQ(ReadTextFile(scratch / "out.exe"), StubBytes() + "piped[directory]");
}

TEST(PackCommand, ReplacesTheOutputEvenWhenItIsAlsoAnInput) {
    ScratchFolder scratch;
    WriteTextFile(scratch / "both.exe", "old archive");
    // The archive must carry the 11 bytes of "old archive", the input as it was, and nothing of
    // the archive being written over it.
    EXPECT_EQ(Pack({scratch / "both.exe", "both.exe", "~", scratch / "both.exe"}).error, "");
    EXPECT_EQ(ReadTextFile(scratch / "both.exe"),
              StubBytes() + "old archive[EXTRACTOR]\nboth.exe\n~\nboth.exe\n11\n[END]\n");
}

TEST(PackCommand, WritesNoArchiveItCannotCompleteOrTheStubCouldNotRead) {
    ScratchFolder scratch;
    WriteTextFile(scratch / "a", "alpha");
    WriteTextFile(scratch / "two\nlines", "beta");
    // errorStart is only a prefix of the description; in the first case the missing input is still
    // warned about though no archive can be created, and in the last a name with a line break is
    // skipped with a warning while the archive is written.
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string errorStart;  // empty when an archive is written
        std::vector<Warning> warnings;
        std::string directory;
    } cases[] = {
        {"output folder missing",
         {scratch / "no/such/out.exe", "a", "~", scratch / "a", scratch / "gone"},
         "Error in PackCommand::RunCommandLine : (76) Error in ArchiveWriter::Create : (76) ",
         {{"File Error", "Could not open " + scratch / "gone" + "."}},
         ""},
        {"no run name",
         {scratch / "out.exe"},
         "Error in PackCommand::RunCommandLine : (52) The run name \"\" cannot be stored",
         {},
         ""},
        {"run name of two lines",
         {scratch / "out.exe", "a\nb", "~", scratch / "a"},
         "Error in PackCommand::RunCommandLine : (52) The run name",
         {},
         ""},
        {"folder longer than a directory line",
         {scratch / "out.exe", "a", std::string(300, 'd')},
         "Error in PackCommand::RunCommandLine : (52) The extraction folder",
         {},
         ""},
        {"a file name the directory cannot hold",
         {scratch / "out.exe", "a", "~", scratch / "two\nlines", scratch / "a"},
         "",
         {{"File Error", CannotStoreNameText(scratch / "two\nlines")}},
         "[EXTRACTOR]\na\n~\na\n5\n[END]\n"},
    };
    for (const auto& c : cases) {
        fs::remove(scratch / "out.exe");
        Packing packing = Pack(c.arguments);
        EXPECT_EQ(packing.error.substr(0, c.errorStart.size()), c.errorStart) << c.what;
        // Needed besides the prefix check, since an empty errorStart is a prefix of any
        // description.
        EXPECT_EQ(packing.error.empty(), c.errorStart.empty()) << c.what;
        EXPECT_EQ(packing.warnings, c.warnings) << c.what;
        if (c.directory.empty()) {
            // A refused archive leaves neither output nor partial file beside the two inputs.
            EXPECT_EQ(NamesIn(scratch.Path()), (std::vector<std::string>{"a", "two\nlines"}))
                << c.what;
        } else {
            EXPECT_EQ(ReadTextFile(scratch / "out.exe"), StubBytes() + "alpha" + c.directory);
        }
    }
}

}  // namespace
}  // namespace tess::pack
