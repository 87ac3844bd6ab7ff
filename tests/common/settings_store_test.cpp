/*
 * Exercises the settings stores: the ini store, which keeps one file per app name inside a folder,
 * holds sections of ordered key/value pairs and rereads the file so that changes from other stores
 * and processes are seen. The tests cover round trips of arbitrary text, defaults for missing
 * values, refused app names, deletion and ordering, hand-edited files, leftover temporary files,
 * and several processes writing or updating at once. Each process test forks children that write
 * through their own store while the parent reads through a separate one. The last test checks how
 * the default settings folder follows XDG_CONFIG_HOME and HOME.
 */
#include "common/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "common/text.h"
#include "tests/support/child_processes.h"
#include "tests/support/scratch_folder.h"

namespace tess {
namespace {

constexpr const char* kApp = "Tessplay";

TEST(IniSettingsStore, AnyTextReadsBackUnchanged) {
    const std::string texts[] = {
        "/home/ann/My Pictures/summer 2003/beach=1.jpg",
        "[Thread]",
        "; not a comment",
        "# nor this",
        "  blanks at both ends  ",
        "line one\r\nline two\nthree\r",
        "C:\\Windows\\back\\slash\\",
        "\\x41 \\n looks like an escape",
        "Grüße, 日本語, ✓",
        "tab\there",
        std::string("nul\0inside", 10),
        "\x01\x1f\x7f",
        "a=b=c",
        "",
        " ",
    };
    ScratchFolder folder;
    auto writer = MakeIniSettingsStore(folder.Path());
    for (const std::string& text : texts) {
        // Each text serves as section name, key and value prefix at once, and again as a key under
        // a fixed section, so section and key escaping are both exercised.
        writer->Write(kApp, text, text, text + "|value");
        writer->Write(kApp, "frmMain", text, text);
    }
    // A second store reads the file from disk, so the round trip passes through the stored text
    // and not through the writer's memory.
    auto reader = MakeIniSettingsStore(folder.Path());
    for (const std::string& text : texts) {
        EXPECT_EQ(reader->Read(kApp, text, text, "missing"), text + "|value") << text;
        EXPECT_EQ(reader->Read(kApp, "frmMain", text, "missing"), text) << text;
    }
    const auto entries = reader->ReadSection(kApp, "frmMain");
    ASSERT_TRUE(entries.has_value());
    // One entry per text, in write order, shows that no two texts collapsed into the same key,
    // including "" and " ".
    ASSERT_EQ(entries->size(), std::size(texts));
    for (size_t i = 0; i < entries->size(); ++i)
        EXPECT_EQ((*entries)[i].first, texts[i]);
}

TEST(IniSettingsStore, MissingValuesGiveTheDefault) {
    ScratchFolder folder;
    auto store = MakeIniSettingsStore(folder / "not/yet/there");
    EXPECT_EQ(store->Read(kApp, "frmConfigure", "Mute", "0"), "0");
    // A section that was never written reads as nullopt, not as an empty list.
    EXPECT_FALSE(store->ReadSection(kApp, "frmConfigure").has_value());
    store->Write(kApp, "frmConfigure", "Mute", "1");  // creates the folders
    EXPECT_EQ(store->Read(kApp, "frmConfigure", "Mute", "0"), "1");
    // Key lookup is case-sensitive: "mute" does not find "Mute".
    EXPECT_EQ(store->Read(kApp, "frmConfigure", "mute", "0"), "0");
    EXPECT_EQ(store->Read(kApp, "Other", "Mute", "x"), "x");
    EXPECT_EQ(store->Read("Tessmaker", "frmConfigure", "Mute", "y"), "y");
    EXPECT_TRUE(std::filesystem::exists(folder / "not/yet/there/Tessplay.ini"));
}

TEST(IniSettingsStore, AppNamesThatLeaveTheFolderAreRefused) {
    ScratchFolder folder;
    auto store = MakeIniSettingsStore(folder / "settings");
    // Empty, dot-only and slash-holding app names would make a file path outside the settings
    // folder; writes to them are dropped and reads give the default.
    for (const char* app : {"", ".", "..", "../escaped", "sub/app"}) {
        store->Write(app, "s", "k", "v");
        EXPECT_EQ(store->Read(app, "s", "k", "default"), "default") << app;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "escaped.ini"));
    EXPECT_FALSE(std::filesystem::exists(folder / "settings/sub"));
}

TEST(IniSettingsStore, DeletesAndKeepsTheStoredOrder) {
    ScratchFolder folder;
    auto store = MakeIniSettingsStore(folder.Path());
    for (const char* key : {"c", "a", "b", "d"})
        store->Write(kApp, "s", key, std::string("v") + key);
    // Overwriting an existing key changes the value in place; the key does not move to the end.
    store->Write(kApp, "s", "a", "changed");  // keeps its place
    store->DeleteKey(kApp, "s", "b");
    store->DeleteKey(kApp, "s", "never there");
    store->Write(kApp, "other", "k", "v");
    EXPECT_EQ(store->ReadSection(kApp, "s"),
              (SettingsEntries{{"c", "vc"}, {"a", "changed"}, {"d", "vd"}}));

    for (const char* key : {"c", "a", "d"})
        store->DeleteKey(kApp, "s", key);
    // Deleting every key leaves the section as an empty list, which is distinct from a missing
    // section.
    EXPECT_EQ(store->ReadSection(kApp, "s"), SettingsEntries{});  // still there, empty

    // Only DeleteSection makes ReadSection return nullopt, and other sections stay intact.
    store->DeleteSection(kApp, "s");
    EXPECT_FALSE(store->ReadSection(kApp, "s").has_value());
    EXPECT_EQ(store->Read(kApp, "other", "k"), "v");
}

TEST(IniSettingsStore, SeesChangesMadeThroughAnotherStore) {
    ScratchFolder folder;
    auto reader = MakeIniSettingsStore(folder.Path());
    auto writer = MakeIniSettingsStore(folder.Path());
    // Same length every time, written quickly: a cache keyed on size and time would go stale.
    for (int i = 0; i < 20; ++i) {
        writer->Write(kApp, "s", "k", std::to_string(i % 10));
        // The reader must see every write at once, even though each value has the same length as
        // the one before.
        ASSERT_EQ(reader->Read(kApp, "s", "k"), std::to_string(i % 10));
    }
}

TEST(IniSettingsStore, ReadsFilesEditedByHand) {
    ScratchFolder folder;
    // The file begins with a UTF-8 byte order mark, has a key before any section, padded key and
    // value, a ";" comment, a line without "=", a duplicate key, escaped text and a header missing
    // its "]".
    WriteTextFile(folder / "Tessmaker.ini",
                  "\xEF\xBB\xBF"
                  "orphan=before any section\r\n"
                  "[frmMain]\r\n"
                  "  Left = 30  \r\n"
                  "; Top=99\r\n"
                  "no equals sign\r\n"
                  "Left=second copy is ignored\r\n"
                  "Path=C:\\\\dir\\x3Dx\r\n"
                  "[broken\r\n"
                  "Lost=1\r\n"
                  "[frmOptions]\r\n"
                  "Name=\\x20padded\\x20\r\n");
    auto store = MakeIniSettingsStore(folder.Path());
    // The orphan line, the comment, the line without "=" and the second "Left" are skipped, the
    // padding is trimmed, and "\\\\" and "\\x3D" decode to a backslash and "=".
    EXPECT_EQ(store->ReadSection("Tessmaker", "frmMain"),
              (SettingsEntries{{"Left", "30"}, {"Path", "C:\\dir=x"}}));
    EXPECT_EQ(store->Read("Tessmaker", "frmOptions", "Name"), " padded ");
    // A header missing its "]" makes no section, and "Lost=1" below it lands in neither that
    // section nor the previous one.
    EXPECT_FALSE(store->ReadSection("Tessmaker", "broken").has_value());
}

TEST(IniSettingsStore, UpdateChangesTheStoredValue) {
    ScratchFolder folder;
    auto store = MakeIniSettingsStore(folder.Path());
    auto append = [](const std::string& list) { return list + "7;"; };
    store->Update(kApp, "Thread", "Threads", append);
    store->Update(kApp, "Thread", "Threads", append);
    // Update hands a missing value to the function as an empty string, so two appends give "7;7;".
    EXPECT_EQ(store->Read(kApp, "Thread", "Threads"), "7;7;");
}

TEST(IniSettingsStore, LeftoversOfAKilledWriterAreHarmless) {
    ScratchFolder folder;
    auto store = MakeIniSettingsStore(folder.Path());
    store->Write(kApp, "s", "k", "whole");
    const std::string leftover = folder / "Tessplay.ini.tmp-Ab12Cd";
    WriteTextFile(leftover, "[s]\nk=half wri");
    // A reader ignores the half-written temporary file beside the ini file.
    EXPECT_EQ(MakeIniSettingsStore(folder.Path())->Read(kApp, "s", "k"), "whole");
    store->Write(kApp, "s", "k2", "v");  // the next writer clears it away
    // The next write removes the leftover file, and the value it wrote before stays as it was.
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_EQ(store->Read(kApp, "s", "k"), "whole");
}

TEST(IniSettingsStore, AWriterKilledMidwayLeavesAWholeFile) {
    ScratchFolder folder;
    constexpr int kWrites = 100000;  // far more than it can finish before the kill
    StartGate gate;
    const pid_t child = gate.Fork([&] {
        auto store = MakeIniSettingsStore(folder.Path());
        for (int i = 0; i < kWrites; ++i)
            store->Write(kApp, "s", "key" + std::to_string(i), std::string(40, 'a' + i % 26));
    });
    gate.Open();
    auto reader = MakeIniSettingsStore(folder.Path());
    // The parent waits until the child has written at least 20 keys, so the kill lands in the
    // middle of its writes.
    while (!reader->ReadSection(kApp, "s") || reader->ReadSection(kApp, "s")->size() < 20)
        usleep(1000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    // Every write added one key, so a whole file holds exactly the first n of them.
    const auto entries = MakeIniSettingsStore(folder.Path())->ReadSection(kApp, "s");
    ASSERT_TRUE(entries.has_value());
    ASSERT_GE(entries->size(), 20u);
    ASSERT_LT(entries->size(), static_cast<size_t>(kWrites));
    // Keys and values must be an unbroken prefix of the child's writes, so no write was ever seen
    // half done or out of order.
    for (size_t i = 0; i < entries->size(); ++i) {
        EXPECT_EQ((*entries)[i].first, "key" + std::to_string(i));
        EXPECT_EQ((*entries)[i].second, std::string(40, 'a' + i % 26));
    }
    auto store = MakeIniSettingsStore(folder.Path());
    store->Write(kApp, "s", "after", "1");  // the lock died with the writer
    EXPECT_EQ(store->Read(kApp, "s", "after"), "1");
}

TEST(IniSettingsStore, TwoProcessesWritingAtOnceLoseNothing) {
    ScratchFolder folder;
    constexpr int kEach = 150;
    StartGate gate;
    std::vector<pid_t> children;
    for (const char* name : {"a", "b"})
        children.push_back(gate.Fork([&, name] {
            auto store = MakeIniSettingsStore(folder.Path());
            for (int i = 0; i < kEach; ++i)
                store->Write(kApp, "s", name + std::to_string(i), std::to_string(i));
        }));
    gate.Open();
    for (pid_t child : children)
        ASSERT_TRUE(WaitedCleanly(child));

    auto store = MakeIniSettingsStore(folder.Path());
    // Both children's keys survive: 2 * 150 = 300 entries.
    EXPECT_EQ(store->ReadSection(kApp, "s")->size(), 2u * kEach);
    for (const char* name : {"a", "b"})
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(store->Read(kApp, "s", name + std::to_string(i)), std::to_string(i));
}

TEST(IniSettingsStore, UpdatesFromTwoProcessesAllArrive) {
    ScratchFolder folder;
    constexpr int kEach = 100;
    StartGate gate;
    std::vector<pid_t> children;
    for (const char* mark : {"a;", "b;"})
        children.push_back(gate.Fork([&, mark] {
            auto store = MakeIniSettingsStore(folder.Path());
            for (int i = 0; i < kEach; ++i)
                store->Update(kApp, "Thread", "Threads",
                              [&](const std::string& list) { return list + mark; });
        }));
    gate.Open();
    for (pid_t child : children)
        ASSERT_TRUE(WaitedCleanly(child));

    const auto parts =
        SplitText(MakeIniSettingsStore(folder.Path())->Read(kApp, "Thread", "Threads"), ";");
    // Update reads and writes under one lock, so every one of the 100 appends from each process
    // shows up in the final list.
    EXPECT_EQ(std::ranges::count(parts, "a"), kEach);
    EXPECT_EQ(std::ranges::count(parts, "b"), kEach);
}

// XDG_CONFIG_HOME is used only when it is set, non-empty and absolute; otherwise the folder falls
// back to HOME plus "/.config".
TEST(DefaultSettingsFolder, FollowsTheBaseDirectoryRules) {
    struct Case {
        const char* configHome;  // nullptr: unset
        const char* expected;
    } cases[] = {
        {"/cfg", "/cfg/Tessavue"},
        {"relative/cfg", "/home/ann/.config/Tessavue"},
        {"", "/home/ann/.config/Tessavue"},
        {nullptr, "/home/ann/.config/Tessavue"},
    };
    // HOME is copied into a string because a pointer from getenv may become invalid once setenv
    // changes the environment.
    const std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    const char* savedConfig = getenv("XDG_CONFIG_HOME");
    const std::string savedConfigText = savedConfig ? savedConfig : "";
    setenv("HOME", "/home/ann", 1);
    for (const auto& c : cases) {
        if (c.configHome)
            setenv("XDG_CONFIG_HOME", c.configHome, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(DefaultSettingsFolder(), c.expected) << (c.configHome ? c.configHome : "unset");
    }
    // The saved values are put back so later tests see the environment they started with.
    setenv("HOME", savedHome.c_str(), 1);
    if (savedConfig)
        setenv("XDG_CONFIG_HOME", savedConfigText.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace tess
