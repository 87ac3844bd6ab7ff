/*
 * Tests the StartPage dialog and the recent-entry helpers over an in-memory settings store. The
 * fixture's action callbacks append a string to `calls`, so the tests check which action ran and
 * in what order. Recent projects are stored as keys "FileList" plus a slot number in the
 * main-window section, and Project writes a real file so that an entry exists on disk. Fill can be
 * called again on the same page to rebuild it in either form.
 */
#include "maker/ui/dialogs/start_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <fstream>

#include "common/maker_settings.h"
#include "common/settings_store.h"
#include "maker/core/start_page_entries.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scratch_folder.h"

namespace tess::maker {
namespace {

class StartPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tess::testing::OffscreenApp();
        store = MakeMemorySettingsStore();
        StartPageActions actions;
        actions.openWizard = [this] { calls.push_back("wizard"); };
        actions.openProject = [this] { calls.push_back("open"); };
        actions.loadProject = [this](const QString& path) {
            calls.push_back("load " + path.toStdString());
        };
        actions.recentProjectsChanged = [this] { calls.push_back("recent changed"); };
        page = std::make_unique<StartPage>(*store, prompts, actions, nullptr);
    }
    // Writes one recent-project slot directly into the store.
    void Recent(int slot, const std::string& path) {
        store->Write(kMakerSettingsApp, kMainWindowSection, "FileList" + std::to_string(slot),
                     path);
    }
    std::string Project(const std::string& name) {
        std::ofstream(scratch / name) << "project";
        return scratch / name;
    }
    QStringList NewTexts() {
        QStringList texts;
        for (int i = 0; i < page->NewItems()->count(); ++i)
            texts << page->NewItems()->item(i)->text();
        return texts;
    }

    tess::ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store;
    testing::ScriptedPrompts prompts;
    std::vector<std::string> calls;
    std::unique_ptr<StartPage> page;
};

TEST(StartPageEntriesTest, OnlyProjectFilesOnceEachInTheirOrder) {
    auto store = MakeMemorySettingsStore();
    // Slot 1's spaces are trimmed; notes.txt, the repeat in slot 3, the empty slot 4 and "Old.TVP"
    // are all dropped, and slot 19 is still read. That leaves two entries.
    const std::pair<int, std::string> stored[] = {
        {1, "  /home/a/Show.tvp "}, {2, "/home/a/notes.txt"}, {3, "/home/a/Show.tvp"}, {4, ""},
        {5, "/home/a/Old.TVP"},     {19, "/home/b/Last.tvp"},
    };
    for (const auto& [slot, path] : stored)
        store->Write(kMakerSettingsApp, kMainWindowSection, "FileList" + std::to_string(slot),
                     path);
    const std::vector<RecentEntry> entries = RecentStartEntries(*store);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (RecentEntry{"Show", "/home/a/", "/home/a/Show.tvp"}));
    EXPECT_EQ(entries[1].path, "/home/b/Last.tvp");

    // Slot 2 does not match the forgotten path and keeps its text.
    ForgetRecentProject(*store, "/home/a/Show.tvp");
    EXPECT_EQ(RecentStartEntries(*store).size(), 1u);
    EXPECT_EQ(store->Read(kMakerSettingsApp, kMainWindowSection, "FileList2"), "/home/a/notes.txt");
}

TEST_F(StartPageTest, TheTwoFormsOfferWhatTheyShould) {
    Recent(1, Project("One.tvp"));
    page->Fill(StartPage::Form::StartUp);
    EXPECT_EQ(NewTexts(),
              (QStringList{"Screensaver", "Screensaver Wizard", "Open Existing Project"}));
    EXPECT_EQ(page->RecentItems()->topLevelItemCount(), 1);
    EXPECT_EQ(page->RecentItems()->topLevelItem(0)->text(0), "One");
    EXPECT_TRUE(page->Tabs()->isTabVisible(1));
    EXPECT_FALSE(page->DontShowBox()->isHidden());

    page->Fill(StartPage::Form::NewProject);
    EXPECT_EQ(NewTexts(), (QStringList{"Screensaver", "Screensaver Wizard"}));
    EXPECT_FALSE(page->Tabs()->isTabVisible(1));
    EXPECT_TRUE(page->DontShowBox()->isHidden());
}

TEST_F(StartPageTest, OpenActsOnTheChosenItem) {
    page->Fill(StartPage::Form::StartUp);
    // Row 2 opens a project and row 1 starts the wizard; row 0 calls nothing.
    page->NewItems()->setCurrentRow(2);
    page->OpenSelection();
    page->NewItems()->setCurrentRow(1);
    page->OpenSelection();
    page->NewItems()->setCurrentRow(0);
    page->OpenSelection();  // "Screensaver": the empty project stays
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "wizard"}));

    const std::string present = Project("Here.tvp");
    // "Gone.tvp" is never written, so opening it fails.
    Recent(1, scratch / "Gone.tvp");
    Recent(2, present);
    page->Fill(StartPage::Form::StartUp);
    page->Tabs()->setCurrentIndex(1);
    page->RecentItems()->setCurrentItem(page->RecentItems()->topLevelItem(0));
    page->OpenSelection();
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_EQ(prompts.told[0].toStdString(), "File '" + (scratch / "Gone.tvp") + "' not found.");
    // The missing project leaves both the list and its slot.
    EXPECT_EQ(page->RecentItems()->topLevelItemCount(), 1);
    EXPECT_EQ(store->Read(kMakerSettingsApp, kMainWindowSection, "FileList1"), "");
    page->RecentItems()->setCurrentItem(page->RecentItems()->topLevelItem(0));
    page->OpenSelection();
    EXPECT_EQ(calls.back(), "load " + present);
    // The recent list is reported changed before the project loads.
    EXPECT_EQ(calls[calls.size() - 2], "recent changed");
}

TEST_F(StartPageTest, TheCheckBoxIsStoredHoweverThePageClosesAndHonouredAtTheNextStart) {
    page->Fill(StartPage::Form::StartUp);
    EXPECT_FALSE(page->DontShowBox()->isChecked());
    page->DontShowBox()->setChecked(true);
    // Closing with reject still saves the box.
    page->reject();
    EXPECT_TRUE(StartPageSwitchedOff(*store));
    page->Fill(StartPage::Form::StartUp);
    EXPECT_TRUE(page->DontShowBox()->isChecked());
    page->DontShowBox()->setChecked(false);
    page->NewItems()->setCurrentRow(0);
    page->OpenSelection();
    // Opening an item stores the cleared box.
    EXPECT_FALSE(StartPageSwitchedOff(*store));
}

}  // namespace
}  // namespace tess::maker
