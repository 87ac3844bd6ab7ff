/*
 * Tests TempFiles, which names, creates, records and removes temporary files for one owner id
 * through a settings store. A new file's name comes from a hex counter chosen by
 * FindFreeTempCounter; its path is recorded with a creation time under a section named after the
 * owner id, and the ids themselves are kept in a "Thread"/"Threads" list. Cleaning walks that
 * list, skips owners that still run, deletes their recorded files and drops records and list
 * entries only once the files are gone. Paths that could not be deleted are remembered and
 * retried. The fixture uses an in-memory store and reports every id as not running, while the
 * cross-process tests use ini stores and real forked processes.
 */
#include "common/temp_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <set>

#include "common/error_report.h"
#include "common/temp_file_name.h"
#include "tests/support/child_processes.h"
#include "tests/support/scratch_folder.h"

namespace tess {
namespace {

namespace fs = std::filesystem;

constexpr const char* kApp = "Tessplay";

// "YYYY-MM-DD HH:MM:SS"
bool IsDateTimeText(const std::string& text) {
    // Each 'd' in the shape accepts any digit; every other character must match exactly.
    const std::string shape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != shape.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i]))
                            : text[i] != shape[i])
            return false;
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ignored;
    // symlink_status is used so that a dangling link still counts as present, and the error code
    // makes a missing path give false instead of throwing.
    return fs::exists(fs::symlink_status(path, ignored));
}

TEST(TempFileCandidate, NamesTheCounterInUpperCaseHex) {
    struct Case {
        const char* folder;
        long long counter;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"/tmp/Tessavue/Tessplay", 256, "crv", "/tmp/Tessavue/Tessplay/CRV100.crv"},
        {"/tmp/x", 4095, "JPG", "/tmp/x/CRVFFF.JPG"},
        {"/tmp//x", 0x1234AB, "mp3", "/tmp/x/CRV1234AB.mp3"},
        {"/tmp/x", 257, "", "/tmp/x/CRV101."},
        {"", 256, "gif", "/CRV100.gif"},
        {"/tmp/x", 256, "/../../home/ann/.profile", "/tmp/x/CRV100._.._.._home_ann_.profile"},
    };
    // The counter is written in upper-case hex (256 gives "100", 4095 gives "FFF"). Doubled
    // slashes in the folder collapse, an empty folder leaves only the root slash, and the
    // extension keeps its case.
    for (const auto& c : cases)
        EXPECT_EQ(TempFileCandidate(c.folder, c.counter, c.extension), c.expected) << c.expected;
    // Slashes and NUL bytes in the extension become "_", so the extension cannot leave the folder
    // or cut the name short.
    EXPECT_EQ(TempFileCandidate("/t", 256, std::string_view("a\0b", 3)), "/t/CRV100.a_b");
}

std::set<long long> Range(long long from, long long to) {
    std::set<long long> counters;
    // Counters from the half-open range [from, to).
    for (long long k = from; k < to; ++k)
        counters.insert(k);
    return counters;
}

std::set<long long> Without(std::set<long long> counters, std::initializer_list<long long> gone) {
    for (long long k : gone)
        counters.erase(k);
    return counters;
}

// The cases pin the search: counting starts at 256 and steps by one at first, then jumps ahead.
// With 256..299 taken apart from 270, the result is 300 because the jump passes over 270, while a
// hole at 278 is landed on and returned.
TEST(FindFreeTempCounter, SearchesAndJumpsAsLaidDown) {
    struct Case {
        const char* what;
        std::set<long long> taken;
        long long expected;
    } cases[] = {
        {"nothing taken", {}, 256},
        {"first taken", {256}, 257},
        {"before the jumps", Range(256, 267), 267},
        {"a hole the 10-ahead jump passes over", Without(Range(256, 300), {270}), 300},
        {"a hole it lands on", Without(Range(256, 300), {278}), 278},
        {"300 files", Range(256, 556), 556},
        {"5000-ahead jump", Range(256, 6000), 6000},
        {"1000-ahead jump over a hole", Without(Range(256, 2000), {1000}), 2000},
        {"nothing ahead: step by one", Range(256, 320), 320},
    };
    for (const auto& c : cases) {
        // The predicate is handed each counter it tries; set::count gives 1 for taken and 0 for
        // free.
        const long long found = FindFreeTempCounter([&](long long k) { return c.taken.count(k); });
        EXPECT_EQ(found, c.expected) << c.what;
        // Whatever path the search took, the counter it returns must itself be free.
        EXPECT_FALSE(c.taken.count(found)) << c.what;
    }
}

class TempFilesTest : public ::testing::Test {
  protected:
    // The ids here are made up: none of them counts as a running owner.
    void SetUp() override {
        files_.SetTaskRuns([](long long) { return false; });
    }

    std::string Folder(const std::string& name) {
        const std::string path = scratch_ / name;
        fs::create_directories(path);
        return path;
    }
    std::string Threads() { return store_->Read(kApp, "Thread", "Threads"); }

    ScratchFolder scratch_;
    // store_ is declared before files_, because members are built in declaration order and files_
    // is built from *store_.
    std::unique_ptr<SettingsStore> store_ = MakeMemorySettingsStore();
    TempFiles files_{*store_, kApp, 4242};
};

TEST_F(TempFilesTest, MakesEmptyFilesAndRecordsThemUnderTheThread) {
    const std::string folder = Folder("t");
    // The first file in an empty folder gets counter 256, shown as "100"; a trailing slash on the
    // folder gives the same place and the next counter.
    EXPECT_EQ(files_.MakeTempFile(folder, "crv"), folder + "/CRV100.crv");
    EXPECT_EQ(files_.MakeTempFile(folder + "/", "crv"), folder + "/CRV101.crv");
    // Counters are searched separately for each extension, so the first "mp3" file is again "100".
    EXPECT_EQ(files_.MakeTempFile(folder, "mp3"), folder + "/CRV100.mp3");
    files_.SetSystemTemp(Folder("system") + "/");
    // An empty folder means the system temp folder set through SetSystemTemp.
    EXPECT_EQ(files_.MakeTempFile("", "swf"), scratch_ / "system/CRV100.swf");

    const auto entries = store_->ReadSection(kApp, "4242");
    ASSERT_TRUE(entries.has_value());
    // Each file made is recorded as path to creation time under the owner id's section, and the
    // file exists and is empty.
    ASSERT_EQ(entries->size(), 4u);
    for (const auto& [path, created] : *entries) {
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_EQ(fs::file_size(path), 0u) << path;
        EXPECT_TRUE(IsDateTimeText(created)) << created;
    }
}

TEST_F(TempFilesTest, ThreeHundredExistingFilesStillGiveAFreshName) {
    const std::string folder = Folder("t");
    std::set<std::string> before;
    for (long long k = 256; k < 556; ++k) {
        before.insert(TempFileCandidate(folder, k, "crv"));
        WriteTextFile(TempFileCandidate(folder, k, "crv"), "old");
    }
    // A dangling link holds its name too: creating over it must not be attempted.
    fs::create_symlink(scratch_ / "nowhere", TempFileCandidate(folder, 556, "crv"));
    const std::string made = files_.MakeTempFile(folder, "crv");
    EXPECT_FALSE(before.count(made));
    // Counters 256..555 are taken by files and 556 by the dangling link, so the new name uses 557.
    EXPECT_EQ(made, TempFileCandidate(folder, 557, "crv"));
    // Existing files with taken names keep their content.
    EXPECT_EQ(ReadTextFile(TempFileCandidate(folder, 300, "crv")), "old");
}

TEST_F(TempFilesTest, AFolderThatCannotHoldFilesIsReported) {
    try {
        files_.MakeTempFile(scratch_ / "missing", "crv");
        FAIL() << "no error";
    } catch (const TessError& error) {
        // Creation in a missing folder throws TessError with the path-not-found number, and the
        // description starts with the method name and that number in parentheses.
        EXPECT_EQ(error.Number(), errPathNotFound);
        EXPECT_EQ(error.Description().rfind("Error in TempFiles::MakeTempFile : (76) ", 0), 0u)
            << error.Description();
    }
    // A failed creation records nothing.
    EXPECT_FALSE(store_->ReadSection(kApp, "4242").has_value());
}

TEST_F(TempFilesTest, ThreadListKeepsWholeIds) {
    struct Case {
        const char* before;
        long long id;
        const char* afterRegister;
        const char* afterUnregister;
    } cases[] = {
        {"", 4242, "4242;", ""},
        {"4242;", 4242, "4242;", ""},
        {"14242;", 4242, "14242;4242;", "14242;"},
        {"424;42;", 4242, "424;42;4242;", "424;42;"},
        {"1;4242;2;4242;", 4242, "1;4242;2;4242;", "1;2;"},
    };
    // RegisterThread adds the id only when it is not already a whole entry, so "14242;" and
    // "424;42;" do not count as holding 4242. UnregisterThread removes every whole occurrence and
    // deletes the id's section.
    for (const auto& c : cases) {
        store_->Write(kApp, "Thread", "Threads", c.before);
        files_.RegisterThread();
        EXPECT_EQ(Threads(), c.afterRegister) << c.before;
        // A record is written before each unregister so the test can show that the section is
        // removed.
        store_->Write(kApp, "4242", "/x", "t");
        files_.UnregisterThread(c.id);
        EXPECT_EQ(Threads(), c.afterUnregister) << c.before;
        EXPECT_FALSE(store_->ReadSection(kApp, "4242").has_value());
    }
}

TEST_F(TempFilesTest, CleanThreadFilesUnregistersOnlyWhenEverythingWent) {
    const std::string folder = Folder("t");
    files_.RegisterThread();
    const std::string a = files_.MakeTempFile(folder, "crv");
    const std::string b = files_.MakeTempFile(folder, "mp3");
    const std::string stuck = folder + "/stuck";  // a non-empty folder: unlink refuses it
    fs::create_directories(stuck + "/inside");
    store_->Write(kApp, "4242", stuck, "t");
    store_->Write(kApp, "4242", folder + "//gone.crv", "t");  // already deleted

    files_.CleanThreadFiles(4242);
    EXPECT_FALSE(Exists(a));
    EXPECT_FALSE(Exists(b));
    // Deleted files and a record whose file was already gone are dropped; only the folder that
    // could not be removed keeps its record.
    EXPECT_EQ(store_->ReadSection(kApp, "4242"), (SettingsEntries{{stuck, "t"}}));
    // The id stays registered while its section still holds records.
    EXPECT_EQ(Threads(), "4242;");

    fs::remove_all(stuck);
    // Once the folder can be removed, the section empties, and only then is the id taken off the
    // list.
    files_.CleanThreadFiles(4242);
    EXPECT_FALSE(store_->ReadSection(kApp, "4242").has_value());
    EXPECT_EQ(Threads(), "");
}

TEST_F(TempFilesTest, CleanTempFilesCleansEveryRecordedThread) {
    const std::string folder = Folder("t");
    TempFiles other(*store_, kApp, 77);
    other.RegisterThread();
    files_.RegisterThread();
    const std::string mine = files_.MakeTempFile(folder, "crv");
    const std::string theirs = other.MakeTempFile(folder, "crv");
    // A non-numeric entry is appended to show that cleaning leaves entries it cannot use alone.
    store_->Update(kApp, "Thread", "Threads", [](const std::string& v) { return v + "junk;"; });

    // false cleans only this owner's files: the other owner's file stays.
    files_.CleanTempFiles(false);
    EXPECT_FALSE(Exists(mine));
    EXPECT_TRUE(Exists(theirs));
    // Cleaning this owner removes its id but keeps "77;" and "junk;".
    EXPECT_EQ(Threads(), "77;junk;");

    // true cleans every listed owner that is not running; the fixture reports none as running.
    files_.CleanTempFiles(true);
    EXPECT_FALSE(Exists(theirs));
    EXPECT_FALSE(store_->ReadSection(kApp, "77").has_value());
    EXPECT_EQ(Threads(), "junk;");
}

TEST_F(TempFilesTest, CleanTempFilesLeavesTheFilesOfOwnersThatRun) {
    const std::string folder = Folder("t");
    TempFiles running(*store_, kApp, 77);
    TempFiles gone(*store_, kApp, 78);
    running.RegisterThread();
    gone.RegisterThread();
    files_.RegisterThread();
    const std::string runningFile = running.MakeTempFile(folder, "gif");
    const std::string goneFile = gone.MakeTempFile(folder, "gif");
    // A stale record under this run's own id (a reused id) is cleaned although the id runs.
    store_->Write(kApp, "4242", folder + "/old.crv", "t");
    WriteTextFile(folder + "/old.crv", "x");
    // 77 and this owner's own id 4242 are reported as running.
    files_.SetTaskRuns([](long long id) { return id == 77 || id == 4242; });

    files_.CleanTempFiles(true);
    EXPECT_TRUE(Exists(runningFile));
    EXPECT_FALSE(Exists(goneFile));
    EXPECT_FALSE(Exists(folder + "/old.crv"));
    // 78 is cleaned and unlisted, while 77 keeps its list entry and section. 4242 is cleaned
    // despite running because it is this object's own id.
    EXPECT_EQ(Threads(), "77;");
    EXPECT_TRUE(store_->ReadSection(kApp, "77").has_value());
}

// A settings store whose writes are skipped, as with a read-only or full settings folder.
class UnwritableStore final : public SettingsStore {
  public:
    // Every read falls back and every write is dropped, so nothing the TempFiles object records
    // can be read back.
    std::string Read(const std::string&, const std::string&, const std::string&,
                     const std::string& fallback) const override {
        return fallback;
    }
    void Write(const std::string&, const std::string&, const std::string&,
               const std::string&) override {}
    void DeleteKey(const std::string&, const std::string&, const std::string&) override {}
    void DeleteSection(const std::string&, const std::string&) override {}
    std::optional<SettingsEntries> ReadSection(const std::string&,
                                               const std::string&) const override {
        return std::nullopt;
    }
    void Update(const std::string&, const std::string&, const std::string&,
                const std::function<std::string(const std::string&)>&) override {}
};

TEST_F(TempFilesTest, FilesWhoseRecordWasNotWrittenAreStillRemovedByTheirRun) {
    UnwritableStore unwritable;
    TempFiles run(unwritable, kApp, 4242);
    const std::string folder = Folder("t");
    const std::string movie = run.MakeTempFile(folder, "swf");
    const std::string slide = run.MakeTempFile(folder, "crv");
    // DeleteOrRemember removes the file directly, without a stored record.
    run.DeleteOrRemember(slide);
    ASSERT_TRUE(Exists(movie));
    // The store holds no record, yet the run still removes the file it made, so the run's own list
    // of files does not depend on the store.
    run.CleanTempFiles(false);
    EXPECT_FALSE(Exists(movie));
    // Both files made by the run are gone and nothing else was left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 0);
}

TEST_F(TempFilesTest, CleanTempFilesWithoutAListCleansTheCurrentThread) {
    const std::string made = files_.MakeTempFile(Folder("t"), "crv");
    // The id was never registered, yet a full clean still removes the current owner's files and
    // section.
    files_.CleanTempFiles(true);
    EXPECT_FALSE(Exists(made));
    EXPECT_FALSE(store_->ReadSection(kApp, "4242").has_value());
}

TEST_F(TempFilesTest, UndeletedFilesAreRetriedAndKept) {
    const std::string folder = Folder("t");
    const std::string plain = folder + "/CRV100.crv";
    WriteTextFile(plain, "x");
    files_.DeleteOrRemember(plain);
    // A path that does not exist is neither deleted nor remembered.
    files_.DeleteOrRemember(folder + "/never-made");
    EXPECT_FALSE(Exists(plain));
    EXPECT_EQ(files_.UndeletedFiles(), "");

    const std::string stuck = folder + "/semi;colon";  // a ";" must not split the path
    fs::create_directories(stuck + "/inside");
    WriteTextFile(folder + "/semi", "bystander");
    files_.DeleteOrRemember(stuck);
    // Two failed deletes of the same path leave one entry, ended by ";".
    files_.DeleteOrRemember(stuck);
    // The remembered list is ";"-terminated, and a path that holds ";" stays whole in it.
    EXPECT_EQ(files_.UndeletedFiles(), stuck + ";");

    // The path is still a non-empty folder, so the retry fails again and it stays.
    files_.DeleteUndeletedFiles();
    EXPECT_TRUE(Exists(stuck));
    fs::remove_all(stuck);
    WriteTextFile(stuck, "now a file");
    files_.DeleteUndeletedFiles();
    // Once the path is a plain file the retry deletes it, and the bystander file named after the
    // part before ";" is untouched.
    EXPECT_FALSE(Exists(stuck));
    EXPECT_TRUE(Exists(folder + "/semi"));
    // The remembered list still names the path after it was deleted.
    EXPECT_EQ(files_.UndeletedFiles(), stuck + ";");
}

TEST_F(TempFilesTest, PrepareTempFolderMakesAPrivateFolder) {
    const std::string system = Folder("system");
    const std::string made = files_.PrepareTempFolder(system, "Tessplay");
    EXPECT_EQ(made, system + "/Tessavue/Tessplay");
    EXPECT_EQ(files_.PrepareTempFolder(system + "/", "Tessplay"), made);
    struct stat info {};
    ASSERT_EQ(stat((system + "/Tessavue").c_str(), &info), 0);
    // The shared parent folder gets mode 01777: writable by everyone and sticky.
    EXPECT_EQ(info.st_mode & 07777, 01777u);
    ASSERT_EQ(stat(made.c_str(), &info), 0);
    // The per-app folder is private to its owner: 0700.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    fs::create_directory_symlink(scratch_ / "elsewhere", system + "/Tessavue/Planted");
    fs::create_directories(scratch_ / "elsewhere");
    // An existing name that is a symbolic link to another place is refused with an empty result.
    EXPECT_EQ(files_.PrepareTempFolder(system, "Planted"), "");
    fs::create_directories(system + "/Tessavue/Open");
    fs::permissions(system + "/Tessavue/Open", fs::perms::all);
    // An existing per-app folder open to everyone is refused too.
    EXPECT_EQ(files_.PrepareTempFolder(system, "Open"), "");
    // A missing system folder gives an empty result rather than creating it.
    EXPECT_EQ(files_.PrepareTempFolder(scratch_ / "missing", "Tessplay"), "");
}

TEST(TempFilesAcrossProcesses, RacingProcessesNeverShareAFile) {
    ScratchFolder scratch;
    const std::string folder = scratch / "t";
    fs::create_directories(folder);
    constexpr int kEach = 60;
    StartGate gate;
    std::vector<pid_t> children;
    for (int i = 0; i < 2; ++i)
        children.push_back(gate.Fork([&] {
            auto store = MakeIniSettingsStore(scratch / "settings");
            // Each child uses its own pid as owner id, so the records of the two children land in
            // separate sections.
            TempFiles files(*store, kApp, getpid());
            for (int n = 0; n < kEach; ++n)
                files.MakeTempFile(folder, "crv");
        }));
    gate.Open();
    auto store = MakeIniSettingsStore(scratch / "settings");
    std::set<std::string> recorded;
    for (pid_t child : children) {
        ASSERT_TRUE(WaitedCleanly(child));
        const auto entries = store->ReadSection(kApp, std::to_string(child));
        ASSERT_TRUE(entries.has_value());
        EXPECT_EQ(entries->size(), static_cast<size_t>(kEach));
        for (const auto& entry : *entries)
            recorded.insert(entry.first);
    }
    // The 120 recorded paths are all distinct, and the folder holds exactly 120 files, so no name
    // was handed to both processes.
    EXPECT_EQ(recorded.size(), 2u * kEach);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2 * kEach);
}

TEST(TempFilesAcrossProcesses, TheNextRunCleansUpAfterAKilledOne) {
    ScratchFolder scratch;
    const std::string folder = scratch / "t";
    fs::create_directories(folder);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    StartGate gate;
    const pid_t killed = gate.Fork([&] {
        auto store = MakeIniSettingsStore(scratch / "settings");
        TempFiles files(*store, kApp, getpid());
        files.RegisterThread();
        for (const char* extension : {"crv", "mp3", "avi"})
            files.MakeTempFile(folder, extension);
        (void)!write(ready[1], "r", 1);
        // pause keeps the child alive until the parent kills it, so its files are never cleaned by
        // the child itself.
        pause();
    });
    gate.Open();
    char byte;
    // The parent blocks here until the child reports its files are made.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(killed, SIGKILL);
    waitpid(killed, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(std::distance(fs::directory_iterator(folder), {}), 3);

    auto store = MakeIniSettingsStore(scratch / "settings");
    TempFiles next(*store, kApp, getpid());
    next.RegisterThread();
    // The killed id stays listed ahead of the new one, because the killed child never
    // unregistered.
    EXPECT_EQ(store->Read(kApp, "Thread", "Threads"),
              std::to_string(killed) + ";" + std::to_string(getpid()) + ";");
    next.CleanTempFiles(true);
    // The real running check sees that the killed pid no longer runs, so its three files are
    // removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 0);
    EXPECT_EQ(store->Read(kApp, "Thread", "Threads"), "");
    EXPECT_FALSE(store->ReadSection(kApp, std::to_string(killed)).has_value());
}

// Two players of the same name run at once (Show.scr and Show.exe): a third that starts removes
// the files of one that was killed, never those of the one that still runs.
TEST(TempFilesAcrossProcesses, ARunLeavesTheFilesOfARunningPlayerOfTheSameName) {
    ScratchFolder scratch;
    const std::string folder = scratch / "t";
    fs::create_directories(folder);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    StartGate gate;
    auto owner = [&] {
        auto store = MakeIniSettingsStore(scratch / "settings");
        TempFiles files(*store, kApp, getpid());
        files.RegisterThread();
        files.MakeTempFile(folder, "gif");
        (void)!write(ready[1], "r", 1);
        pause();
    };
    const pid_t running = gate.Fork(owner);
    const pid_t killed = gate.Fork(owner);
    gate.Open();
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    // One byte per child: both owners have made their files before either is killed.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(killed, SIGKILL);
    waitpid(killed, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    auto store = MakeIniSettingsStore(scratch / "settings");
    const auto files = [&](pid_t owner) {
        // An owner with no section reads as an empty list rather than nullopt.
        return store->ReadSection(kApp, std::to_string(owner)).value_or(SettingsEntries{});
    };
    const SettingsEntries runningFiles = files(running);
    const SettingsEntries killedFiles = files(killed);
    ASSERT_EQ(runningFiles.size(), 1u);
    ASSERT_EQ(killedFiles.size(), 1u);

    TempFiles next(*store, kApp, getpid());
    next.CleanTempFiles(true);
    EXPECT_TRUE(Exists(runningFiles[0].first));
    EXPECT_FALSE(Exists(killedFiles[0].first));
    // Only the killed owner is taken off the list; the running one stays listed with its file.
    EXPECT_EQ(store->Read(kApp, "Thread", "Threads"), std::to_string(running) + ";");

    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    // Once the second owner is killed too, the next clean removes its file and empties the list.
    next.CleanTempFiles(true);
    EXPECT_FALSE(Exists(runningFiles[0].first));
    EXPECT_EQ(store->Read(kApp, "Thread", "Threads"), "");
}

}  // namespace
}  // namespace tess
