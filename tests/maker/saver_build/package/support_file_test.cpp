// CheckSupportFile: the stored location, the search folders, the locate question and dialog, and
// the Flash component's folder.
#include <gtest/gtest.h>

#include "common/maker_settings.h"
#include "maker/saver_build/package/support_file.h"
#include "tests/maker/saver_build/build_fixture.h"
#include "tests/maker/saver_build/package/fake_flash_runtime.h"

namespace tess {
namespace {

using testing::ScriptedQuestions;

struct CheckRig {
    ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ScriptedQuestions questions;
    std::deque<std::optional<std::string>> chosen;
    std::vector<LocateRequest> dialogs;

    SupportFileChecker Checker(std::vector<std::string> folders = {}) {
        return SupportFileChecker(
            *store, questions,
            [this](const LocateRequest& request) {
                dialogs.push_back(request);
                // When the queue of chosen files is empty, the callback returns an empty optional,
                // which the checker treats as a cancelled dialog.
                if (chosen.empty())
                    return std::optional<std::string>();
                auto file = chosen.front();
                chosen.pop_front();
                return file;
            },
            std::move(folders));
    }
    // Stored reads back whatever the checker wrote for the setup program under the main window
    // section, so tests can see whether a found location was kept.
    std::string Stored() const {
        return store->Read(kMakerSettingsApp, kMainWindowSection, kSetupProgramKey);
    }
    // MakeFile creates the folder under the scratch folder, puts a file named tesssetup in it and
    // returns that file's full path.
    std::string MakeFile(const std::string& folder) {
        std::filesystem::create_directories(scratch / folder);
        WriteTextFile(scratch / (folder + "/tesssetup"), "program");
        return scratch / (folder + "/tesssetup");
    }
};

TEST(CheckSupportFile, PresentFileOrStoredLocationNeedsNoQuestion) {
    CheckRig rig;
    std::string present = rig.MakeFile("maker");
    SupportFileChecker checker = rig.Checker();
    std::string location = present;
    EXPECT_EQ(checker.CheckSupportFile(kSetupProgramKey, location, false), SupportCheck::Found);
    // An empty location is read from the key.
    rig.store->Write(kMakerSettingsApp, kMainWindowSection, kSetupProgramKey, "  " + present);
    location.clear();
    EXPECT_EQ(checker.CheckSupportFile(kSetupProgramKey, location, false), SupportCheck::Found);
    EXPECT_EQ(location, present);
    // A file that is present, whether passed in or read from the key, raises no question and adds
    // nothing to the missing count.
    EXPECT_TRUE(rig.questions.asked.empty());
    EXPECT_EQ(checker.Missing(), 0);
}

TEST(CheckSupportFile, MovedFileIsFoundInTheSearchFoldersAndStored) {
    CheckRig rig;
    std::string moved = rig.MakeFile("second");
    // The first search folder is never created, so the search goes on to the second folder, where
    // MakeFile put the file.
    SupportFileChecker checker = rig.Checker({rig.scratch / "first", rig.scratch / "second"});
    std::string location = rig.scratch / "gone/tesssetup";
    EXPECT_EQ(checker.CheckSupportFile(kSetupProgramKey, location, false), SupportCheck::Found);
    EXPECT_EQ(location, moved);
    EXPECT_EQ(rig.Stored(), moved);
    EXPECT_TRUE(rig.questions.asked.empty());
}

TEST(CheckSupportFile, MissingFileAsksAndCountsWhenTheUserGivesUp) {
    CheckRig rig;
    SupportFileChecker checker = rig.Checker();
    std::string location = rig.scratch / "gone/tesssetup";
    // A single No answer to the locate question makes the check give up without opening the
    // dialog.
    rig.questions.replies.push_back({BoxAnswer::No, false});
    EXPECT_EQ(checker.CheckSupportFile(kSetupProgramKey, location, false), SupportCheck::GaveUp);
    ASSERT_EQ(rig.questions.asked.size(), 1u);
    EXPECT_EQ(rig.questions.asked[0].text,
              "A critical file is missing. Cannot continue creating the self-extracting EXE.\r\n"
              "File '" +
                  location +
                  "' could not be found.\r\n\r\nYou may try to specify the "
                  "path location or re-intsall the application.\r\nDo you want to specify the new "
                  "location of file 'tesssetup'?");
    EXPECT_EQ(rig.questions.asked[0].icon, BoxIcon::Critical);
    // Missing counts each check that ended in GaveUp.
    EXPECT_EQ(checker.Missing(), 1);
    // Once something is missing, later checks are skipped unless forced.
    std::string other = rig.scratch / "also-gone/tesssetup";
    // Because the missing count is already above zero, this unforced check reports Found for a
    // path that does not exist and asks nothing.
    EXPECT_EQ(checker.CheckSupportFile(kSetupProgramKey, other, false), SupportCheck::Found);
    EXPECT_EQ(rig.questions.asked.size(), 1u);
    // Forced: asked again; Yes by default, then the dialog is cancelled.
    EXPECT_EQ(checker.CheckSupportFile(kSetupProgramKey, other, true), SupportCheck::GaveUp);
    EXPECT_EQ(rig.questions.asked.size(), 2u);
    EXPECT_EQ(rig.dialogs.size(), 1u);
    EXPECT_EQ(checker.Missing(), 2);
}

TEST(CheckSupportFile, LocateDialogTakesTheExpectedNameInTheChosenFolder) {
    CheckRig rig;
    std::string real = rig.MakeFile("elsewhere");
    WriteTextFile(rig.scratch / "wrong-name", "x");
    SupportFileChecker checker = rig.Checker();
    std::string location = rig.scratch / "gone/tesssetup";
    // Yes, then a folder without the file: "Invalid file.", Yes again, then the right folder.
    rig.questions.replies = {{BoxAnswer::Yes, false}, {BoxAnswer::Yes, false}};
    // The first choice is a real file with the wrong name and is rejected with the invalid-file
    // box. The second has the expected name and is accepted.
    rig.chosen = {rig.scratch / "wrong-name", rig.scratch / "elsewhere/tesssetup"};
    EXPECT_EQ(checker.CheckSupportFile(kSetupProgramKey, location, false), SupportCheck::Found);
    EXPECT_EQ(location, real);
    EXPECT_EQ(rig.Stored(), real);
    ASSERT_EQ(rig.dialogs.size(), 2u);
    EXPECT_EQ(rig.dialogs[0].title, "Open - Tessavue");
    EXPECT_EQ(rig.dialogs[0].filter, "Screensaver Dependency (tesssetup)|tesssetup");
    // The dialog opens in the folder of the missing location, with its last path part removed.
    EXPECT_EQ(rig.dialogs[0].folder, rig.scratch / "gone");
    EXPECT_EQ(rig.questions.Count(BuildBox::SupportFileInvalid), 1);

    // The chosen folder is searched by later checks of this run.
    std::string another = rig.scratch / "lost/tesssetup";
    // The folder of the accepted file joins the search folders, so this forced check finds the
    // file there without needing more replies.
    EXPECT_EQ(checker.CheckSupportFile(kSetupProgramKey, another, true), SupportCheck::Found);
    EXPECT_EQ(another, real);
}

TEST(CheckSupportFile, FlashComponentIsAFolderThatHoldsTheRuntime) {
    CheckRig rig;
    testing::MakeFakeFlashRuntime(rig.scratch / "ruffle");
    // A folder with the script but no WebAssembly is not the runtime.
    WriteTextFile(rig.scratch / "half/ruffle.js", "// no wasm beside it");
    SupportFileChecker checker = rig.Checker();
    std::string location = rig.scratch / "ruffle";
    // For the Flash key the location is a folder, and the check passes when that folder holds the
    // runtime.
    EXPECT_EQ(checker.CheckSupportFile(kFlashComponentKey, location, false), SupportCheck::Found);
    EXPECT_TRUE(rig.questions.asked.empty());

    // Not there: the user points at the script, and its folder becomes the location.
    location = rig.scratch / "half";
    rig.questions.replies = {{BoxAnswer::Yes, false}, {BoxAnswer::Yes, false}};
    // The script in half is rejected as invalid because its folder lacks the WebAssembly file. The
    // script in ruffle is accepted, and its folder, not the script itself, is stored.
    rig.chosen = {rig.scratch / "half/ruffle.js", rig.scratch / "ruffle/ruffle.js"};
    EXPECT_EQ(checker.CheckSupportFile(kFlashComponentKey, location, false), SupportCheck::Found);
    EXPECT_EQ(location, rig.scratch / "ruffle");
    EXPECT_EQ(rig.store->Read(kMakerSettingsApp, kMainWindowSection, kFlashComponentKey),
              rig.scratch / "ruffle");
    ASSERT_EQ(rig.dialogs.size(), 2u);
    EXPECT_EQ(rig.dialogs[0].filter, "Screensaver Dependency (ruffle.js)|ruffle.js");
    EXPECT_EQ(rig.questions.Count(BuildBox::SupportFileInvalid), 1);
    EXPECT_NE(
        rig.questions.asked[0].text.find("File '" + rig.scratch / "half" + "' could not be found."),
        std::string::npos);
    // A check that ends in Found, even after the dialog, leaves the missing count at zero.
    EXPECT_EQ(checker.Missing(), 0);
}

TEST(CheckSupportFile, SilentAnswersNeverLoop) {
    CheckRig rig;
    SilentBuildQuestions silent;
    // Silent questions with no locate callback and no search folders must give up after one pass
    // instead of asking forever, and that counts as one missing file.
    SupportFileChecker checker(*rig.store, silent, {}, {});
    std::string location = rig.scratch / "gone/tesssetup";
    EXPECT_EQ(checker.CheckSupportFile(kSetupProgramKey, location, false), SupportCheck::GaveUp);
    EXPECT_EQ(checker.Missing(), 1);
}

}  // namespace
}  // namespace tess
