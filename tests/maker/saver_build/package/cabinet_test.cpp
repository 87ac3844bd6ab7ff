// Cabinets written in this process: readable by cabextract and gcab, read back byte for byte,
// watched while they grow, stopped cleanly; a component's folder unpacked below the target;
// damaged cabinets and hostile names refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "maker/saver_build/package/cabinet_reader.h"
#include "maker/saver_build/package/cabinet_writer.h"
#include "tests/maker/saver_build/build_fixture.h"
#include "tests/support/program_run.h"

namespace tess {
namespace {

using testing::MediaBytes;
using testing::ProgramRun;
using testing::RunProgram;

// Mixed content: a repetitive part that compresses and a random part that does not, larger
// than one 32 KB MSZIP block several times over.
std::string Content(const std::string& seed, size_t size) {
    // The first half is the repeated text cut to size/2 and the rest comes from MediaBytes. So
    // size 10 gives 5 plus 5, and size 0 skips the loop and yields empty text plus an empty
    // request.
    std::string text;
    while (text.size() < size / 2)
        text += "Tessavue slide " + seed + " ";
    return text.substr(0, size / 2) + MediaBytes(seed, size - size / 2);
}

// items and contents grow together, so item i's extracted file can be compared with contents[i].
struct CabinetRig {
    ScratchFolder scratch;
    std::vector<CabinetItem> items;
    std::vector<std::string> contents;

    void Add(const std::string& name, size_t size) {
        contents.push_back(Content(name, size));
        WriteTextFile(scratch / name, contents.back());
        // Pairs the file on disk with the name it gets inside the cabinet.
        items.push_back({scratch / name, name});
    }
};

TEST(Cabinet, WrittenCabinetPassesOutsideToolsAndReadsBack) {
    CabinetRig rig;
    rig.Add("Show.scr", 700000);
    rig.Add("small.txt", 10);
    rig.Add("empty.bin", 0);
    const std::string cabinet = rig.scratch / "Setup.CAB";
    std::vector<long long> seen;
    // The progress callback receives byte counts, polled every 5 milliseconds while the cabinet is
    // written.
    CabinetWatch watch;
    watch.progress = [&](long long bytes) { seen.push_back(bytes); };
    watch.pollMilliseconds = 5;
    ASSERT_EQ(WriteCabinet(rig.items, cabinet, watch).status, CabinetStatus::Written);

    EXPECT_EQ(RunProgram({"cabextract", "-t", cabinet}).exitCode, 0);
    ProgramRun gcab = RunProgram({"gcab", "-t", cabinet});
    EXPECT_EQ(gcab.exitCode, 0) << gcab.output;
    EXPECT_NE(gcab.output.find("Show.scr"), std::string::npos);
    // Once writing succeeds, no partial file remains beside the cabinet.
    EXPECT_FALSE(std::filesystem::exists(PartialCabinetPath(cabinet)));
    // The last report is the finished cabinet's size, and reports never shrink.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), static_cast<long long>(std::filesystem::file_size(cabinet)));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    CabinetListing listing = ListCabinet(cabinet);
    ASSERT_EQ(listing.problem, "");
    // All three items are listed, including the empty one, with the first item first and its full
    // size.
    ASSERT_EQ(listing.entries.size(), 3u);
    EXPECT_EQ(listing.entries[0].name, "Show.scr");
    EXPECT_EQ(listing.entries[0].size, 700000u);

    const std::string out = rig.scratch / "out";
    std::filesystem::create_directory(out);
    ASSERT_EQ(ExtractCabinet(cabinet, out), "");
    for (size_t i = 0; i < rig.items.size(); ++i)
        EXPECT_EQ(ReadTextFile(out + "/" + rig.items[i].name), rig.contents[i]) << i;
}

TEST(Cabinet, StopRequestEndsTheWriteWithoutACabinet) {
    CabinetRig rig;
    rig.Add("Big.scr", 8000000);
    const std::string cabinet = rig.scratch / "Setup.CAB";
    CabinetWatch watch;
    // Stop is requested from the first poll, so the write ends early.
    watch.stopRequested = [] { return true; };
    watch.pollMilliseconds = 1;
    EXPECT_EQ(WriteCabinet(rig.items, cabinet, watch).status, CabinetStatus::Stopped);
    // Only the input remains: no cabinet and no partial file.
    EXPECT_EQ(testing::FilesIn(rig.scratch.Path()), std::vector<std::string>{"Big.scr"});
}

TEST(Cabinet, MissingInputOrUnwritableTargetFails) {
    CabinetRig rig;
    rig.items.push_back({rig.scratch / "absent.scr", "absent.scr"});
    CabinetOutcome missing = WriteCabinet(rig.items, rig.scratch / "Setup.CAB");
    EXPECT_EQ(missing.status, CabinetStatus::Failed);
    // The problem text names the missing input, and the scratch folder stays empty, holding
    // neither a cabinet nor a partial one.
    EXPECT_NE(missing.problem.find("absent.scr"), std::string::npos);
    EXPECT_TRUE(testing::FilesIn(rig.scratch.Path()).empty());

    rig.items.clear();
    rig.Add("Show.scr", 100);
    // The target's folder does not exist, so the write fails even with valid input.
    EXPECT_EQ(WriteCabinet(rig.items, rig.scratch / "no-such-folder/Setup.CAB").status,
              CabinetStatus::Failed);
}

TEST(Cabinet, DamagedCabinetsAreRefusedAndLeaveNothing) {
    CabinetRig rig;
    rig.Add("Show.scr", 300000);
    rig.Add("Other.scr", 300000);
    const std::string cabinet = rig.scratch / "Setup.CAB";
    ASSERT_EQ(WriteCabinet(rig.items, cabinet).status, CabinetStatus::Written);
    const std::string whole = ReadTextFile(cabinet);

    struct Damage {
        const char* what;
        std::string bytes;
    };
    // One bit in the middle of the data: the compressed stream stays valid, so only the
    // block's checksum can tell.
    std::string flipped = whole;
    // XOR with 1 flips the lowest bit of the middle byte.
    flipped[whole.size() / 2] = static_cast<char>(flipped[whole.size() / 2] ^ 1);
    const Damage damages[] = {
        {"truncated in the data", whole.substr(0, whole.size() / 2)},
        {"truncated in the header", whole.substr(0, 20)},
        {"not a cabinet", "MSCF? no, just text"},
        {"empty", ""},
        {"data flipped", flipped},
    };
    // Each damaged cabinet must yield a problem and leave the output folder empty, so extraction
    // writes no file from a cabinet it rejects.
    for (const Damage& damage : damages) {
        const std::string path = rig.scratch / "damaged.CAB";
        WriteTextFile(path, damage.bytes);
        const std::string out = rig.scratch / "out";
        std::filesystem::create_directory(out);
        EXPECT_NE(ExtractCabinet(path, out), "") << damage.what;
        EXPECT_TRUE(testing::FilesIn(out).empty()) << damage.what;
        // Removing out after each case lets the next one start with an empty folder.
        std::filesystem::remove_all(out);
    }
}

TEST(Cabinet, ComponentFolderNamesUnpackIntoTheirSubfolder) {
    CabinetRig rig;
    rig.Add("Show.scr", 5000);
    rig.Add("ruffle.js", 3000);
    rig.Add("core.wasm", 70000);
    // Inside the cabinet a backslash separates the folder from the file name.
    rig.items[1].name = "flash\\ruffle.js";
    rig.items[2].name = "flash\\core.wasm";
    const std::string cabinet = rig.scratch / "Setup.CAB";
    ASSERT_EQ(WriteCabinet(rig.items, cabinet).status, CabinetStatus::Written);
    EXPECT_EQ(RunProgram({"cabextract", "-t", cabinet}).exitCode, 0);
    const std::string out = rig.scratch / "out";
    std::filesystem::create_directory(out);
    ASSERT_EQ(ExtractCabinet(cabinet, out), "");
    EXPECT_EQ(ReadTextFile(out + "/Show.scr"), rig.contents[0]);
    // The folder part becomes a real subfolder of the target.
    EXPECT_EQ(ReadTextFile(out + "/flash/ruffle.js"), rig.contents[1]);
    EXPECT_EQ(ReadTextFile(out + "/flash/core.wasm"), rig.contents[2]);
}

TEST(Cabinet, NamesThatCouldLeaveTheFolderAreRefusedBeforeAnythingIsWritten) {
    // The writer stores each name as given, so the hostile names reach the cabinet. They cover
    // parent steps, absolute and backslash-led paths, a newline, two folder levels, an empty file
    // name, and a folder named like a file.
    for (const std::string name :
         {"../x", "/etc/x", "..\\x", "..", ".", "a\nb", "flash\\..\\..\\x", "flash\\sub\\x",
          "sub/deep/x", "\\x", "flash\\", "..\\..\\x", "flash\\..", "good.txt\\x"}) {
        CabinetRig rig;
        rig.Add("good.txt", 50);
        WriteTextFile(rig.scratch / "payload", "hostile");
        rig.items.push_back({rig.scratch / "payload", name});
        const std::string cabinet = rig.scratch / "Hostile.CAB";
        // The whole cabinet must be refused, so even good.txt never appears in the output.
        ASSERT_EQ(WriteCabinet(rig.items, cabinet).status, CabinetStatus::Written) << name;
        // The output sits two levels down so that "../x" would land in deep/x and "..\..\x" in the
        // scratch folder, the two places checked below.
        const std::string out = rig.scratch / "deep/out";
        std::filesystem::create_directories(out);
        std::string problem = ExtractCabinet(cabinet, out);
        EXPECT_NE(problem, "") << name;
        EXPECT_TRUE(testing::FilesIn(out).empty()) << name;
        EXPECT_FALSE(std::filesystem::exists(rig.scratch / "deep/x")) << name;
        EXPECT_FALSE(std::filesystem::exists(rig.scratch / "x")) << name;
    }
}

// A safe path is one name, or one folder and a name joined by a backslash. A safe name is one
// non-empty part with no slash, backslash or NUL, and a leading ".." alone does not make it
// unsafe.
TEST(Cabinet, SafeNames) {
    EXPECT_TRUE(IsSafeCabinetPath("Show.scr"));
    EXPECT_TRUE(IsSafeCabinetPath("flash\\ruffle.js"));
    EXPECT_FALSE(IsSafeCabinetPath("flash/ruffle.js"));
    EXPECT_FALSE(IsSafeCabinetPath("a\\b\\c"));
    EXPECT_FALSE(IsSafeCabinetPath("..\\x"));
    EXPECT_EQ(CabinetFolderOf("flash\\ruffle.js"), "flash");
    EXPECT_EQ(CabinetFolderOf("Show.scr"), "");
    EXPECT_TRUE(IsSafeCabinetName("Show.scr"));
    EXPECT_TRUE(IsSafeCabinetName("My Show é.exe"));
    EXPECT_TRUE(IsSafeCabinetName("..x"));
    EXPECT_FALSE(IsSafeCabinetName(""));
    EXPECT_FALSE(IsSafeCabinetName("a/b"));
    EXPECT_FALSE(IsSafeCabinetName("a\\b"));
    // Built with an explicit length of 3 so the embedded NUL stays in the string; the literal by
    // itself would end at it.
    EXPECT_FALSE(IsSafeCabinetName(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace tess
