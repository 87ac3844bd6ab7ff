/*
 * Tests five parts of the maker core against real scratch folders and an in-memory settings store.
 * The first two tests find project files that no longer exist and relink them under a new folder
 * through undoable edit steps. The others cover the recovery copy kept for unsaved work, the
 * default folders made on the first run, and the question asked before unsaved work is dropped.
 * Each test makes its own ScratchFolder, so files written in one test never reach another.
 * Relinking runs through EditHistory, so the test can check the changed rows, the document's saved
 * flag and the undo together.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/maker_settings.h"
#include "common/records.h"
#include "common/settings_store.h"
#include "maker/core/first_run_folders.h"
#include "maker/core/project_edit.h"
#include "maker/core/recovery.h"
#include "maker/core/relink.h"
#include "maker/core/save_question.h"
#include "tests/support/scratch_folder.h"

namespace tess::maker {
namespace {

namespace fs = std::filesystem;
using tess::ScratchFolder;
using tess::WriteTextFile;

// Starts from the default slide record and sets only the name and folder, so FindMissingFiles sees
// just the two path parts each case varies.
Record Media(const std::string& name, const std::string& folder) {
    Record slide = MakeSlideRecord();
    slide[kSlideName] = name;
    slide[kSlideFolder] = folder;
    return slide;
}

// Four slides and one song: "beach.jpg" and "Song.MP3" exist only under scratch/new, in another
// letter case; "here.png" is where it says; "gone.gif" is nowhere; the blank slide names no file.
TEST(RelinkTest, MissingFilesAreFoundByNameInAnyCaseUnderOneFolder) {
    ScratchFolder scratch;
    fs::create_directories(scratch / "new/deep");
    fs::create_directories(scratch / "old");
    WriteTextFile(scratch / "new/deep/Beach.JPG", "x");
    WriteTextFile(scratch / "new/song.mp3", "x");
    WriteTextFile(scratch / "old/here.png", "x");
    Project project;
    project.slides = {Media("beach.jpg", "C:\\My Pictures"), Media("here.png", scratch / "old"),
                      Media("gone.gif", "/nowhere")};
    Record blank = MakeSlideRecord();
    blank[kSlideName] = std::string(kBlankName);
    blank[kSlideFolder] = std::string(kBlankFolder);
    project.slides.push_back(blank);
    Record song = MakeSongRecord();
    song[kSongName] = "Song.MP3";
    song[kSongFolder] = "D:\\Music";
    project.songs = {song};

    const std::vector<MissingFile> missing = FindMissingFiles(project);
    ASSERT_EQ(missing.size(), 3u);  // the present file and the blank slide do not count

    std::size_t found = 0;
    // Three are missing (beach, gone, the song), and two are matched: Beach.JPG sits one level
    // down in new/deep, so the search goes into subfolders of the given root.
    std::vector<EditStep> steps = RelinkSteps(project, missing, scratch.Path() + "/new", found);
    EXPECT_EQ(found, 2u);
    ProjectDocument document;
    document.project = project;
    EditHistory history(document);
    // The steps go through the history rather than straight into the project, so they mark the
    // document unsaved and can be undone.
    for (EditStep& step : steps)
        history.Apply(std::move(step));
    // The relinked name takes the case found on disk, "Beach.JPG", not the case the project
    // stored.
    EXPECT_EQ(document.project.slides[0][kSlideName], "Beach.JPG");
    EXPECT_EQ(document.project.slides[0][kSlideFolder], scratch / "new/deep");
    EXPECT_EQ(document.project.songs[0][kSongFolder], scratch / "new");
    // "gone.gif" had no match and keeps its old folder, which is why one missing file is still
    // found afterwards.
    EXPECT_EQ(document.project.slides[2][kSlideFolder], "/nowhere");
    EXPECT_FALSE(document.saved);
    EXPECT_EQ(FindMissingFiles(document.project).size(), 1u);
    // Relinking is one undo step per list.
    history.Undo();
    history.Undo();
    EXPECT_EQ(document.project.slides[0][kSlideFolder], "C:\\My Pictures");
}

TEST(RelinkTest, AProjectWithEveryFilePresentHasNothingMissing) {
    ScratchFolder scratch;
    WriteTextFile(scratch / "a.png", "x");
    Project project;
    project.slides = {Media("a.png", scratch.Path())};
    EXPECT_TRUE(FindMissingFiles(project).empty());
}

// Before any Write there is no left copy; after Write the copy carries the project path and its
// text, and it stops being found once the project file is newer or after Remove.
TEST(RecoveryStoreTest, ACopyIsFoundUntilRemovedOrOlderThanTheProject) {
    ScratchFolder scratch;
    const RecoveryStore store(scratch / "state/Tessavue", ":0");
    EXPECT_FALSE(store.FindLeftCopy());
    const std::string project = scratch / "Show.tvp";
    WriteTextFile(project, "old");
    ASSERT_TRUE(store.Write("copy text", project));
    auto found = store.FindLeftCopy();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->projectPath, project);
    EXPECT_EQ(tess::ReadTextFile(found->copyPath), "copy text");
    struct stat info {};
    // Only the permission bits of the copy's mode are compared, so file-type bits in st_mode don't
    // matter.
    ASSERT_EQ(stat(found->copyPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // unsaved work is the user's alone

    // Saved after the copy was made: the copy holds nothing newer.
    fs::last_write_time(project, fs::last_write_time(found->copyPath) + std::chrono::seconds(5));
    // The project's write time is now five seconds past the copy's, so FindLeftCopy reports
    // nothing.
    EXPECT_FALSE(store.FindLeftCopy());

    // An empty project path stands for a project never saved; the copy is still found and hands
    // that empty path back.
    ASSERT_TRUE(store.Write("new project", ""));
    found = store.FindLeftCopy();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->projectPath, "");
    store.Remove();
    EXPECT_FALSE(store.FindLeftCopy());
    // Remove also deletes the note at NotePath, not only the copy.
    EXPECT_FALSE(fs::exists(store.NotePath()));
}

// Projects and Music are made under the documents folder as "My Screensavers" and "My Music",
// while Slides takes the existing pictures folder as given; the third entry is empty here.
TEST(FirstRunFoldersTest, FoldersAreMadeAndStoredUntilTheFirstRunCompleted) {
    ScratchFolder scratch;
    auto store = MakeMemorySettingsStore();
    const std::string pictures = scratch / "Pictures";
    fs::create_directories(pictures);
    SetUpDefaultFolders(*store, {scratch / "Documents", pictures, ""});
    auto read = [&](const char* key) {
        return store->Read(kMakerSettingsApp, kDefaultOptionsSection, key);
    };
    EXPECT_EQ(read("Projects"), scratch / "Documents/My Screensavers");
    EXPECT_EQ(read("Slides"), pictures);
    EXPECT_EQ(read("Music"), scratch / "Documents/My Music");
    EXPECT_TRUE(fs::is_directory(scratch / "Documents/My Music"));

    // FirstRunCompleted reads "FirstRunFileAssociationCompleted" in the "Global" section, and
    // "YES" counts as done.
    EXPECT_FALSE(FirstRunCompleted(*store));
    store->Write(kMakerSettingsApp, "Global", "FirstRunFileAssociationCompleted", "YES");
    EXPECT_TRUE(FirstRunCompleted(*store));
    // With the first run completed, a second call naming another documents folder leaves the
    // stored Projects folder unchanged.
    SetUpDefaultFolders(*store, {scratch / "Other", "", ""});
    EXPECT_EQ(read("Projects"), scratch / "Documents/My Screensavers");
}

// A plain file named Documents keeps the folder from being made, so Read returns the given
// fallback "unset".
TEST(FirstRunFoldersTest, AFolderThatCannotBeMadeIsNotStored) {
    ScratchFolder scratch;
    WriteTextFile(scratch / "Documents", "a file, not a folder");
    auto store = MakeMemorySettingsStore();
    SetUpDefaultFolders(*store, {scratch / "Documents", "", ""});
    EXPECT_EQ(store->Read(kMakerSettingsApp, kDefaultOptionsSection, "Projects", "unset"), "unset");
}

// ResolveSaveQuestion takes the document, an asker and a saver, and returns true when the caller
// may go on; answer(a) builds an asker that counts each call in asked and returns a.
TEST(SaveQuestionTest, TheThreeAnswersAndWhenItIsAsked) {
    ProjectDocument document;
    int asked = 0;
    auto answer = [&](Answer a) {
        return [&asked, a] {
            ++asked;
            return a;
        };
    };
    document.saved = false;  // unsaved but empty: nothing worth asking about
    // Even Cancel lets an empty document go on, and the asker is never called.
    EXPECT_TRUE(ResolveSaveQuestion(document, answer(Answer::Cancel), [] {}));
    EXPECT_EQ(asked, 0);

    document.project.songs.push_back(MakeSongRecord());
    // With one song the document has content: Cancel stops, and No goes on without saving.
    EXPECT_FALSE(ResolveSaveQuestion(document, answer(Answer::Cancel), [] {}));
    EXPECT_TRUE(ResolveSaveQuestion(document, answer(Answer::No), [] {}));
    // Yes goes on only when the save really happened.
    EXPECT_FALSE(ResolveSaveQuestion(document, answer(Answer::Yes), [] {}));
    // Here the saver sets saved, so Yes goes on.
    EXPECT_TRUE(ResolveSaveQuestion(document, answer(Answer::Yes), [&] { document.saved = true; }));
    // Four asks: Cancel, No and both Yes calls; the empty-document call asked nothing.
    EXPECT_EQ(asked, 4);
}

}  // namespace
}  // namespace tess::maker
