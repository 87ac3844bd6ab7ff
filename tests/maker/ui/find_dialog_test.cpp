/*
 * Checks the main window's find dialog against a project with five slides and one song. Opening
 * the dialog from a list's find action binds it to that list and fills it from the current row.
 * Find marks matches in the slide view, the findnext action repeats the last search and hides the
 * dialog, and each search term is kept in the find history in the settings store. The fixture
 * builds the window over an in-memory store and seeds both lists through context->Apply. Tests
 * reach the dialog through window->Finder() and its controls by object name.
 */
#include "maker/ui/dialogs/find_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>

#include "common/maker_settings.h"
#include "common/records.h"
#include "common/settings_store.h"
#include "maker/core/find_history.h"
#include "maker/core/project_edit.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/window/main_window.h"
#include "maker/ui/window/music_pane.h"
#include "maker/ui/window/slide_pane.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scratch_folder.h"

namespace tess::maker {
namespace {

// Fills the number, name and folder fields of a copy of the given blank record, writing the number
// as decimal text.
Record Row(Record row, int number, const std::string& name, const std::string& folder) {
    row[kSlideNumber] = std::to_string(number);
    row[kSlideName] = name;
    row[kSlideFolder] = folder;
    return row;
}

class FindDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tess::testing::OffscreenApp();
        store = MakeMemorySettingsStore();
        context = std::make_unique<ProjectContext>(*store, scratch.Path());
        window = std::make_unique<MainWindow>(*context, prompts, DesktopServices{});
        window->show();
        std::vector<Record> slides;
        const char* names[] = {"dog.png", "cat.png", "cow.png", "cat2.png", "wildcat.png"};
        // Rows 1 to 5 are dog, cat, cow, cat2 and wildcat. The first three are in /a and the last
        // two in /b, so "cat" matches rows 2, 4 and 5.
        for (int i = 0; i < 5; ++i)
            slides.push_back(Row(MakeSlideRecord(), i + 1, names[i], i < 3 ? "/a" : "/b"));
        context->Apply(InsertRowsStep({}, ProjectList::Slides, 0, slides, "Add Slides"));
        context->Apply(InsertRowsStep({}, ProjectList::Songs, 0,
                                      {Row(MakeSongRecord(), 1, "tune.mp3", "/m")}, "Add Music"));
    }
    QAction* A(const QString& key) { return window->Commands().Action(key); }
    // Finder() is dereferenced without a check, and one test reads the dialog's visibility before
    // any find action, so the window has to create the dialog up front.
    FindDialog& Dialog() { return *window->Finder(); }
    template <class T>
    T* Control(const char* name) {
        return Dialog().findChild<T*>(name);
    }
    QTreeView* Slides() { return window->Slides()->View(); }
    std::vector<int> SelectedSlides() {
        std::vector<int> rows;
        // Rows come back 1-based so they line up with slide numbers, and they are sorted so the
        // result does not depend on the order the selection model reports.
        for (const QModelIndex& index : Slides()->selectionModel()->selectedRows())
            rows.push_back(index.row() + 1);
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    tess::ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store;
    testing::ScriptedPrompts prompts;
    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<MainWindow> window;
};

TEST_F(FindDialogTest, OpensBoundToTheListWithTheCurrentRowsText) {
    // Row index 1 is cat.png, which becomes the Find text.
    Slides()->setCurrentIndex(Slides()->model()->index(1, 0));
    A("slides.find")->trigger();
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(Dialog().windowTitle(), "Find: Slide");
    EXPECT_EQ(Control<QComboBox>("cboFind")->currentText(), "cat.png");
    EXPECT_EQ(Control<QComboBox>("cboLookIn")->currentText(), "All Fields");
    EXPECT_EQ(Control<QComboBox>("cboDirection")->currentText(), "All");
    EXPECT_EQ(Control<QComboBox>("cboMatch")->currentText(), "Any part of field");
    // Another Look in entry takes that field of the row, while nothing was typed.
    Control<QComboBox>("cboLookIn")->setCurrentText("Folder");
    EXPECT_EQ(Control<QComboBox>("cboFind")->currentText(), "/a");
    Control<QComboBox>("cboFind")->setEditText("cat");
    Control<QComboBox>("cboLookIn")->setCurrentText("Slide");
    EXPECT_EQ(Control<QComboBox>("cboFind")->currentText(), "cat") << "typed text stays";

    window->Music()->View()->setCurrentIndex(window->Music()->View()->model()->index(0, 0));
    A("music.find")->trigger();
    EXPECT_EQ(Dialog().windowTitle(), "Find: Music File");
    EXPECT_EQ(Control<QComboBox>("cboLookIn")->itemText(1), "Order");
    EXPECT_EQ(Control<QCheckBox>("chkAutoPreview")->text(), "&Auto-play");
}

TEST_F(FindDialogTest, FindNextHighlightsEachMatchAndF3Repeats) {
    Slides()->setCurrentIndex(Slides()->model()->index(0, 0));
    A("slides.find")->trigger();
    Control<QComboBox>("cboFind")->setEditText("cat");
    Control<QPushButton>("cmdFind")->click();
    // Highlighted without becoming the current row: the current row is still row 1.
    EXPECT_EQ(SelectedSlides(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Slides()->currentIndex().row(), 0);
    // Each repeat moves the mark on to the next match: first cat2.png at row 4, then wildcat.png
    // at row 5.
    A("slides.findnext")->trigger();
    EXPECT_EQ(SelectedSlides(), (std::vector<int>{1, 4})) << "the mark moved on";
    EXPECT_FALSE(Dialog().isVisible()) << "F3 hides the dialog";
    A("slides.findnext")->trigger();
    EXPECT_EQ(SelectedSlides(), (std::vector<int>{1, 5}));

    // With Auto-preview the found row becomes the current row.
    A("slides.find")->trigger();
    Control<QComboBox>("cboFind")->setEditText("cow");
    Control<QCheckBox>("chkAutoPreview")->setChecked(true);
    Control<QPushButton>("cmdFind")->click();
    EXPECT_EQ(Slides()->currentIndex().row(), 2);
    // cow.png is row index 2, and Auto-preview also makes it the context's edited slide.
    EXPECT_EQ(context->EditedSlide(), 2);
    // The history lists the newest term first.
    EXPECT_EQ(LoadFindHistory(*store), (std::vector<std::string>{"cow", "cat"}));
}

TEST_F(FindDialogTest, FindNextBeforeAnySearchDoesNothing) {
    // With no earlier search there is nothing to repeat, so no dialog opens, no message is shown
    // and nothing is selected.
    A("slides.findnext")->trigger();
    EXPECT_FALSE(Dialog().isVisible());
    EXPECT_TRUE(prompts.told.empty());
    EXPECT_TRUE(SelectedSlides().empty());
}

}  // namespace
}  // namespace tess::maker
