// The main window with project files: the recent list, damaged files, saving where nothing
// can be written, and media that moved.
#include "maker/ui/window/main_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "tests/maker/ui/main_window_fixture.h"

namespace tess::maker {
namespace {

namespace fs = std::filesystem;
using tess::ScratchFolder;
using testing::ScriptedPrompts;

TEST_F(MainWindowTest, RecentProjectsShowTheFirstFourShortened) {
    // The path is 24 + 42 + 4 = 70 characters, long enough to be shortened. The menu text keeps
    // the first 15 and the last 45 (from index 25), joined by "...".
    const std::string longPath = "/home/user/Screensavers/" + std::string(42, 'n') + ".tvp";
    ASSERT_EQ(longPath.size(), 70u);
    store->Write(kMakerSettingsApp, kMainWindowSection, "FileList1", longPath);
    for (int slot = 2; slot <= 5; ++slot)
        store->Write(kMakerSettingsApp, kMainWindowSection, "FileList" + std::to_string(slot),
                     "/p/" + std::to_string(slot) + ".tvp");
    Make();
    EXPECT_EQ(A("file.recent1")->text().toStdString(),
              "&1 " + longPath.substr(0, 15) + "..." + longPath.substr(70 - 45));
    EXPECT_EQ(A("file.recent4")->text(), "&4 /p/4.tvp");
    EXPECT_TRUE(A("file.recent4")->isVisible());
    // Five entries are stored but only four recent actions exist, so the fifth slot has no action.
    EXPECT_EQ(A("file.recent5"), nullptr);

    // Choosing one opens it.
    const std::string path = WriteProject("Recent.tvp", 2);
    store->Write(kMakerSettingsApp, kMainWindowSection, "FileList1", path);
    // The window is rebuilt so it reads the changed first entry.
    Make();
    A("file.recent1")->trigger();
    EXPECT_EQ(Document().fileSavedName, path);
    EXPECT_EQ(Document().project.slides.size(), 2u);
    EXPECT_EQ(window->windowTitle(), "Tessavue - Recent.tvp");
}

TEST_F(MainWindowTest, BadProjectFilesLeaveAnEmptyUsableProjectAndWriteNothing) {
    const std::string good = WriteProject("Good.tvp", 3);
    const std::string goodText = tess::ReadTextFile(good);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case is unreadable as a project in its own way: a short first line followed only by
    // section markers, the first half of a good file, binary bytes, and an empty file.
    const std::vector<Case> cases = {
        {"damaged.tvp",
         "1;only;three;\r\n*\r\nCorvanel LLC - Pictavion - Music starts\r\n*\r\n"
         "Corvanel LLC - Pictavion - Options starts\r\n"},
        {"truncated.tvp", goodText.substr(0, goodText.size() / 2)},
        {"junk.tvp", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"empty.tvp", ""},
    };
    for (const Case& c : cases)
        tess::WriteTextFile(scratch / c.name, c.bytes);
    fs::create_directories(scratch / "folder.tvp");  // not readable as a file, even by root
    std::vector<std::string> names = {"damaged.tvp", "truncated.tvp", "junk.tvp",
                                      "empty.tvp",   "folder.tvp",    "missing.tvp"};
    // Permission bits do not stop root, so the unreadable-file case is added only for other users.
    if (geteuid() != 0) {
        tess::WriteTextFile(scratch / "locked.tvp", goodText);
        chmod((scratch / "locked.tvp").c_str(), 0);
        names.push_back("locked.tvp");
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        A("file.open")->trigger();  // a project in the window first, to see it replaced
        prompts.fileNames = {QString::fromStdString(good)};
        prompts.told.clear();
        A("file.open")->trigger();
        ASSERT_EQ(Document().project.slides.size(), 3u);
        // Opening the good file put it into the recent list. Deleting the key lets the check below
        // show that a failed open adds nothing there.
        store->DeleteKey(kMakerSettingsApp, kMainWindowSection, "FileList1");

        // A directory or an absent path reads as empty here. The content check below runs only for
        // regular files.
        const std::string before =
            fs::is_regular_file(scratch / name) ? tess::ReadTextFile(scratch / name) : "";
        prompts.fileNames = {QString::fromStdString(scratch / name)};
        A("file.open")->trigger();
        ASSERT_EQ(prompts.told.size(), 1u);
        // The error text names both the loader and the menu handler that called it.
        EXPECT_TRUE(prompts.told[0].startsWith("The following error was reported: "));
        EXPECT_TRUE(prompts.told[0].contains("frmMain::LoadFile"));
        EXPECT_TRUE(prompts.told[0].contains("mnuFileOpen_Click"));
        // The failure leaves an empty project with no file name that counts as saved, not the good
        // project opened just before.
        EXPECT_TRUE(Document().project.slides.empty());
        EXPECT_TRUE(Document().fileSavedName.empty());
        EXPECT_TRUE(Document().saved);
        EXPECT_EQ(Setting("FileList1"), "");
        if (fs::is_regular_file(scratch / name)) {
            EXPECT_EQ(tess::ReadTextFile(scratch / name), before);
        }
        // Still usable: an edit works and can be undone.
        AddSlides(1);
        A("edit.undo")->trigger();
        EXPECT_TRUE(Document().project.slides.empty());
    }
}

TEST_F(MainWindowTest, SavingWhereNothingCanBeWrittenKeepsTheOldFileAndName) {
    const std::string path = WriteProject("Show.tvp", 2);
    const std::string before = tess::ReadTextFile(path);
    prompts.fileNames = {QString::fromStdString(path)};
    A("file.open")->trigger();
    AddSlides(1);

    // /proc takes no new files, whoever runs the test.
    prompts.fileNames = {"/proc/Show"};
    A("file.saveprojectas")->trigger();
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_TRUE(prompts.told[0].contains("frmMain::SaveFile"));
    EXPECT_TRUE(prompts.told[0].contains("mnuFileSaveAs_Click"));
    // A failed Save As keeps the earlier file name and leaves the document unsaved.
    EXPECT_EQ(Document().fileSavedName, path);
    EXPECT_FALSE(Document().saved);

    // Making the scratch folder read-only blocks the plain Save as well. The permissions are put
    // back at once, so the folder can still be written and removed. Root is skipped because it
    // ignores the bits.
    if (geteuid() != 0) {
        chmod(scratch.Path().c_str(), 0555);
        prompts.told.clear();
        A("file.saveproject")->trigger();
        chmod(scratch.Path().c_str(), 0755);
        EXPECT_EQ(prompts.told.size(), 1u);
    }
    // Neither failed save may have changed the original file.
    EXPECT_EQ(tess::ReadTextFile(path), before);

    // Save As appends the extension unless it is there in any case.
    prompts.fileNames = {QString::fromStdString(scratch / "show")};
    A("file.saveprojectas")->trigger();
    EXPECT_TRUE(fs::exists(scratch / "show.tvp"));
    prompts.fileNames = {QString::fromStdString(scratch / "other.TVP")};
    AddSlides(1);
    A("file.saveprojectas")->trigger();
    // An upper-case extension counts as present, so no second extension is added, and the title
    // shows the name as given.
    EXPECT_TRUE(fs::exists(scratch / "other.TVP"));
    EXPECT_EQ(window->windowTitle(), "Tessavue - other.TVP");
}

TEST_F(MainWindowTest, MissingMediaAreOfferedForRelinking) {
    // Every file present: no question.
    tess::WriteTextFile(scratch / "here.png", "x");
    ProjectDocument document;
    Record present = Slide(1, "here.png");
    present[kSlideFolder] = scratch.Path();
    document.project.slides = {present};
    auto scratchStore = MakeMemorySettingsStore();
    // The file is written with its own settings store, apart from the window's.
    SaveFile(scratch / "Present.tvp", document, ProjectFileEnv{*scratchStore, ""});
    prompts.fileNames = {QString::fromStdString(scratch / "Present.tvp")};
    A("file.open")->trigger();
    EXPECT_TRUE(prompts.asked.empty());

    // Moved media: found under the chosen folder, the rows re-pointed, one undo step.
    fs::create_directories(scratch / "moved/sub");
    // Only s0.png gets a match, in a subfolder of the chosen folder. The stored name is lower
    // case, so the match ignores case, and the row takes the found file's spelling.
    tess::WriteTextFile(scratch / "moved/sub/S0.PNG", "x");
    const std::string moved = WriteProject("Moved.tvp", 2);  // s0.png, s1.png in /nowhere
    // The second name answers the folder chooser that follows the Yes reply.
    prompts.fileNames = {QString::fromStdString(moved), QString::fromStdString(scratch / "moved")};
    prompts.replies = {{Answer::Yes, false}};
    A("file.open")->trigger();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_TRUE(prompts.asked[0].text.startsWith("2 of the project's files could not be found."));
    EXPECT_EQ(Document().project.slides[0][kSlideFolder], scratch / "moved/sub");
    EXPECT_EQ(Document().project.slides[0][kSlideName], "S0.PNG");
    // s1.png has no match, so its row keeps the old folder, and the closing message reports 1 of 2
    // found.
    EXPECT_EQ(Document().project.slides[1][kSlideFolder], "/nowhere");
    EXPECT_FALSE(Document().saved);
    EXPECT_TRUE(prompts.told.back().startsWith("1 of 2 missing files"));
}

}  // namespace
}  // namespace tess::maker
