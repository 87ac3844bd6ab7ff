/*
 * Drives the main window through its command actions and scripted answers, then checks the
 * document, the stored settings and the widgets. Each test uses the MainWindowTest fixture, where
 * Make() rebuilds the window over the same store, so tests can check what is restored. Commands
 * are reached by their table keys through A(). Edits go through context steps, so undo sees them.
 * Queued prompts.replies are used in the order the questions come, so queuing them before a
 * trigger decides each answer.
 */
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

TEST_F(MainWindowTest, EveryCommandIsReachableByItsKeyAndFollowsItsRule) {
    for (const CommandEntry& entry : CommandTable()) {
        // Separators and the recent-file template have no single action under that key.
        if (entry.key == "-" || entry.key == "file.recent")
            continue;
        QAction* action = A(Q(entry.key));
        ASSERT_NE(action, nullptr) << entry.key;
        EXPECT_EQ(action->objectName(), Q(entry.key));
        if (!entry.shortcut.empty()) {
            EXPECT_EQ(action->shortcut(), QKeySequence(Q(entry.shortcut))) << entry.key;
        }
        // List menu keys are made from their captions.
        if ((entry.key.starts_with("slides.") || entry.key.starts_with("music.")) &&
            entry.menu.find('/') == std::string_view::npos && !entry.caption.empty()) {
            EXPECT_TRUE(entry.key.ends_with(CommandKeyFromCaption(entry.caption))) << entry.key;
        }
    }
    EXPECT_EQ(window->objectName(), "frmMain");
    for (const char* name : {"tbMain", "tbList", "tbMusic", "lstView", "lstMusic"})
        EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;

    // Empty project: list commands off, adding on, undo off.
    EXPECT_FALSE(A("slides.remove")->isEnabled());
    EXPECT_FALSE(A("slides.find")->isEnabled());
    EXPECT_TRUE(A("slides.addfile")->isEnabled());
    EXPECT_FALSE(A("edit.undo")->isEnabled());
    EXPECT_FALSE(A("file.createscreensaverorslideshow")->isEnabled());

    AddSlides(3);
    EXPECT_TRUE(A("slides.remove")->isEnabled());
    EXPECT_TRUE(A("edit.undo")->isEnabled());
    EXPECT_TRUE(A("file.createscreensaverorslideshow")->isEnabled());
    EXPECT_FALSE(A("slides.moveup")->isEnabled());  // no current row yet
    EXPECT_FALSE(A("music.remove")->isEnabled());
    // Row 1 is made current, so there is a row above for move up.
    window->Slides()->View()->setCurrentIndex(window->Slides()->View()->model()->index(1, 0));
    EXPECT_TRUE(A("slides.moveup")->isEnabled());
    EXPECT_TRUE(A("properties.center")->isEnabled());  // exactly one slide selected

    // Hiding the slide pane turns its commands off even though slides exist.
    A("view.slides")->setChecked(false);
    EXPECT_FALSE(A("slides.addfile")->isEnabled());
    EXPECT_FALSE(A("slides.remove")->isEnabled());
    EXPECT_FALSE(window->Slides()->isVisible());
}

TEST_F(MainWindowTest, CommandsOfLaterWorkSayTheyAreNotAvailable) {
    AddSlides(1);
    window->Slides()->View()->setCurrentIndex(window->Slides()->View()->model()->index(0, 0));
    // Each key must produce exactly one message when triggered.
    for (const char* key : {"slides.views"}) {
        prompts.told.clear();
        A(key)->trigger();
        ASSERT_EQ(prompts.told.size(), 1u) << key;
        EXPECT_TRUE(prompts.told[0].contains("is not available in this version")) << key;
    }
}

TEST_F(MainWindowTest, TheSaveQuestionsThreeAnswers) {
    struct Case {
        const char* name;
        Answer answer;
        QString saveAs;  // "" cancels the dialog
        bool cleared;
        bool written;
    };
    // Cancel keeps the songs. No drops them without writing. Yes with the file dialog cancelled
    // keeps them. Yes with a name writes the file and then clears the project.
    const Case cases[] = {
        {"cancel", Answer::Cancel, "", false, false},
        {"no", Answer::No, "", true, false},
        {"yes, dialog cancelled", Answer::Yes, "", false, false},
        {"yes, saved", Answer::Yes, "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh window, so an earlier save cannot leave the document already
        // saved.
        Make();
        AddSongs(1);  // songs alone count as something to save
        prompts.asked.clear();
        prompts.replies = {{c.answer, false}};
        // The name has no extension, so a written save shows up with .tvp added.
        const QString target = QString::fromStdString(scratch / (std::string(c.name) + "-x"));
        if (c.written)
            prompts.fileNames = {target};
        A("file.newproject")->trigger();
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, "Do you want to save changes to the project?");
        // Cancel is the default answer of the save question.
        EXPECT_EQ(prompts.asked[0].preselected, Answer::Cancel);
        EXPECT_EQ(Document().project.songs.empty(), c.cleared);
        EXPECT_EQ(fs::exists(target.toStdString() + ".tvp"), c.written);
    }
    // A saved project is dropped without a question.
    prompts.asked.clear();
    A("file.newproject")->trigger();
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(MainWindowTest, ExitAsksAboutTheRunningBuildThenAboutSaving) {
    AddSongs(1);
    // With a build running, the first question is about the build, and No ends the exit at once.
    context->SetPackageBuildRunning(true);
    prompts.replies = {{Answer::No, false}};
    EXPECT_FALSE(window->Exit());
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text,
              "The Screensaver package build is still in progress, do you want to exit anyway?");
    EXPECT_TRUE(window->isVisible());

    prompts.asked.clear();
    // Yes to the build question leads on to the save question. Cancel there still keeps the
    // window, so two questions are counted.
    prompts.replies = {{Answer::Yes, false}, {Answer::Cancel, false}};
    EXPECT_FALSE(window->Exit());
    EXPECT_EQ(prompts.asked.size(), 2u);
    EXPECT_TRUE(window->isVisible());

    // The close box asks the same and stores the window state.
    context->SetPackageBuildRunning(false);
    prompts.asked.clear();
    prompts.replies = {{Answer::Cancel, false}};
    // The close box goes through the same checks. With the build flag off, only the save question
    // comes.
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(prompts.asked.size(), 1u);
    // The window state is written even though the close was cancelled.
    EXPECT_EQ(Setting("mnuViewPreview"), "True");
    prompts.replies = {{Answer::No, false}};
    window->close();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, APanesCloseBoxAsksAndCanStopAsking) {
    auto closeBox = [&](QWidget* pane) {
        QTest::mouseClick(pane->findChild<QWidget*>("closeBox"), Qt::LeftButton);
    };
    // Cancel and No both keep the pane, and each of them asks, which gives two questions.
    for (Answer answer : {Answer::Cancel, Answer::No}) {
        prompts.replies = {{answer, false}};
        closeBox(window->Music());
        EXPECT_TRUE(window->Music()->isVisible());
    }
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_TRUE(prompts.asked[0].dontShowAgainBox);
    EXPECT_TRUE(prompts.asked[0].text.startsWith("Do you want to hide the Music files?"));

    // Yes with the box ticked hides the pane, unchecks its view action, and stores both the
    // visibility and the don't-ask choice.
    prompts.replies = {{Answer::Yes, true}};
    closeBox(window->Music());
    EXPECT_FALSE(window->Music()->isVisible());
    EXPECT_FALSE(A("view.music")->isChecked());
    EXPECT_EQ(Setting("mnuViewMusicFiles"), "False");
    EXPECT_EQ(Setting("DontDisplayCBPExits"), "256");

    // Ticked once: later close boxes hide without asking.
    prompts.asked.clear();
    closeBox(window->Slides());
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_FALSE(window->Slides()->isVisible());
    // The view action brings a hidden pane back.
    A("view.slides")->trigger();
    EXPECT_TRUE(window->Slides()->isVisible());
}

TEST_F(MainWindowTest, WindowStateIsSavedAndRestored) {
    A("view.music")->setChecked(false);
    A("view.standardtext")->setChecked(true);
    A("tools.autoconvertlargebitmapstojpeg")->setChecked(true);
    // Answers the custom size prompt, which accepts an upper-case X between the numbers.
    prompts.inputs = {QString("1152X864")};
    A("view.displaycustom")->trigger();
    // Slide list section 1 is widened and section 2 moved to the front, to be read back after
    // Make().
    window->Slides()->View()->header()->resizeSection(1, 222);
    window->Slides()->View()->header()->moveSection(2, 0);
    auto* split = window->findChild<QSplitter*>("cbpLineV");
    // The splitter may adjust the requested sizes, so the real left width is read after events
    // run.
    split->setSizes({300, 600});
    QCoreApplication::processEvents();
    const int leftWidth = split->sizes()[0];
    window->SaveState();

    EXPECT_EQ(Setting("mnuViewMusicFiles"), "False");
    EXPECT_EQ(Setting("mnuViewStandardText"), "True");
    EXPECT_EQ(Setting("mnuViewStatus"), "True");
    EXPECT_EQ(Setting("ScreenSize"), "6");
    EXPECT_EQ(Setting("DisplayCustomSize"), "&6- 1152 x 864");
    // Widths are stored multiplied by 15, so 222 pixels are saved as 3330.
    EXPECT_EQ(Setting("lstView2"), std::to_string(222 * 15));
    // The position list gives logical indices in visual order, so moving section 2 to the front
    // makes it start "2,0,".
    EXPECT_EQ(Setting("lstViewPosition").substr(0, 4), "2,0,");
    EXPECT_EQ(Setting("cbpLineV"), std::to_string(leftWidth * 15));

    // Rebuilding the window over the same store checks that each saved value comes back.
    Make();
    EXPECT_FALSE(A("view.music")->isChecked());
    EXPECT_FALSE(window->Music()->isVisible());
    EXPECT_TRUE(window->StandardToolbar()->TextLabels());
    EXPECT_TRUE(A("tools.autoconvertlargebitmapstojpeg")->isChecked());
    EXPECT_TRUE(A("view.display6")->isChecked());
    EXPECT_EQ(window->Preview()->CurrentDisplaySize(), (DisplaySize{1152, 864}));
    EXPECT_EQ(window->Slides()->View()->header()->sectionSize(1), 222);
    EXPECT_EQ(window->Slides()->View()->header()->logicalIndex(0), 2);
    EXPECT_EQ(window->findChild<QSplitter*>("cbpLineV")->sizes()[0], leftWidth);
}

TEST_F(MainWindowTest, CustomDisplaySizesAreRefusedOrClamped) {
    struct Case {
        const char* answer;
        DisplaySize size;
        bool told;
    };
    // Zero or negative sizes are refused with one message, and the size stays 640 x 480. A pair
    // without an x is accepted. Values that are too large are cut to 4096 without a message.
    const Case cases[] = {{"0 x 0", {640, 480}, true},
                          {"-5 x 3", {640, 480}, true},
                          {"640 480", {640, 480}, false},
                          {"99999 x 99999", {4096, 4096}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case starts from display size 0, which is the 640 x 480 the refused rows expect.
        window->ChooseDisplaySize(0);
        prompts.told.clear();
        prompts.inputs = {QString(c.answer)};
        A("view.displaycustom")->trigger();
        EXPECT_EQ(window->Preview()->CurrentDisplaySize(), c.size);
        // The preview's screen widget must follow the chosen size.
        EXPECT_EQ(window->Preview()->Screen()->size(), QSize(c.size.width, c.size.height));
        EXPECT_EQ(prompts.told.size(), c.told ? 1u : 0u);
    }
}

TEST_F(MainWindowTest, TheMusicListTakesItsShortcutsWhileFocused) {
    AddSlides(2);
    AddSongs(2);
    QTreeView* music = window->Music()->View();
    QTreeView* slides = window->Slides()->View();
    slides->setCurrentIndex(slides->model()->index(0, 0));
    music->setCurrentIndex(music->model()->index(0, 0));
    QSignalSpy slidePlay(A("slides.play"), &QAction::triggered);
    QSignalSpy musicPlay(A("music.play"), &QAction::triggered);

    window->activateWindow();
    music->setFocus();
    // Keys are sent only once focus has really arrived, waiting up to 2000 ms for it.
    ASSERT_TRUE(tess::testing::RunEventsUntil([&] { return music->hasFocus(); }, 2000));
    // Ctrl+Y triggers music play only while the music list has focus, and slide play stays
    // untouched.
    QTest::keyClick(music, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(musicPlay.count(), 1);
    EXPECT_EQ(slidePlay.count(), 0);
    // The delete questions, and between them the missing file of the song that became current.
    prompts.replies = {{Answer::Yes, false}, {Answer::No, false}, {Answer::Yes, false}};
    QTest::keyClick(music, Qt::Key_Delete);
    EXPECT_EQ(Document().project.songs.size(), 1u);
    EXPECT_EQ(Document().project.slides.size(), 2u);

    slides->setFocus();
    ASSERT_TRUE(tess::testing::RunEventsUntil([&] { return slides->hasFocus(); }, 2000));
    QTest::keyClick(slides, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(slidePlay.count(), 1);
    EXPECT_EQ(musicPlay.count(), 1);
    QTest::keyClick(slides, Qt::Key_Delete);
    EXPECT_EQ(Document().project.slides.size(), 1u);
}

TEST_F(MainWindowTest, TheContextFollowsTheListSelectionThroughEdits) {
    AddSlides(3);
    QTreeView* slides = window->Slides()->View();
    int told = 0;
    // Counts only selection signals for the slide list.
    QObject::connect(context.get(), &ProjectContext::selectionChanged,
                     [&](ProjectList list) { told += list == ProjectList::Slides; });
    slides->setCurrentIndex(slides->model()->index(1, 0));
    // The selection is row 1 alone, and the edited slide is that same row.
    EXPECT_EQ(context->Selection(ProjectList::Slides), (ListSelection{{1}, 1}));
    EXPECT_EQ(context->EditedSlide(), 1);
    EXPECT_GT(told, 0);
    // The status panel counts from 1, so row 1 shows as "Slide 2 of 3".
    EXPECT_EQ(window->Status()->PanelText(1), "Slide 2 of 3 | 0 music file(s) ");

    slides->selectionModel()->select(slides->model()->index(2, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(context->Selection(ProjectList::Slides).rows, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(context->EditedSlide(), -1) << "two slides selected: nothing to edit";
    EXPECT_EQ(window->Status()->PanelText(1), "2 slides selected out of 3 | 0 music file(s) ");

    A("edit.undo")->trigger();  // the add: no rows, nothing selected
    EXPECT_EQ(context->Selection(ProjectList::Slides), ListSelection{});
    EXPECT_EQ(context->EditedSlide(), -1);
}

TEST_F(MainWindowTest, HeaderClicksSortAndMarkMovesEndTheSortedStateAddsFollowIt) {
    AddSlides(3);  // slide1.png, slide2.png, slide3.png
    QTreeView* view = window->Slides()->View();
    QHeaderView* header = view->header();
    auto names = [&] {
        std::vector<std::string> shown;
        for (const Record& row : Document().project.slides)
            shown.push_back(row[kSlideName]);
        return shown;
    };
    // The first click on the name column sets a sort mark whose second value is 1. The second
    // click changes it to 2 and leaves the names in descending order.
    emit header->sectionClicked(ProjectListModel::Name);
    EXPECT_EQ(window->Slides()->CurrentSort(), (SortMark{2, 1}));
    emit header->sectionClicked(ProjectListModel::Name);
    EXPECT_EQ(window->Slides()->CurrentSort(), (SortMark{2, 2}));
    EXPECT_EQ(names(), (std::vector<std::string>{"slide3.png", "slide2.png", "slide1.png"}));
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), int(ProjectListModel::Name));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // A blank slide joins the sorted list in its place ("Blank" sorts before "slide...").
    A("slides.addblank")->trigger();
    // The new row is placed by the active sort, so in descending order "Blank" ends up last.
    EXPECT_EQ(names().back(), "Blank");
    A("edit.undo")->trigger();
    EXPECT_EQ(names().size(), 3u) << "the add and its sort are one step";

    view->setCurrentIndex(view->model()->index(1, 0));
    // A manual move ends the sorted state: the mark is cleared and the header indicator hidden.
    A("slides.moveup")->trigger();
    EXPECT_EQ(window->Slides()->CurrentSort(), SortMark{});
    EXPECT_FALSE(header->isSortIndicatorShown());
    A("slides.re-order")->trigger();
    EXPECT_EQ(window->Slides()->CurrentSort(), (SortMark{1, 1}));
}

TEST_F(MainWindowTest, UndoAndRedoThroughTheEditMenu) {
    AddSlides(3);
    QTreeView* slides = window->Slides()->View();
    slides->setCurrentIndex(slides->model()->index(2, 0));
    A("slides.moveup")->trigger();
    EXPECT_EQ(Document().project.slides[1][kSlideName], "slide3.png");
    A("slides.sortdescending.name")->trigger();
    EXPECT_EQ(Document().project.slides[0][kSlideName], "slide3.png");
    slides->selectionModel()->clearSelection();
    slides->setCurrentIndex(slides->model()->index(0, 0));
    // Remove asks for confirmation, so Yes is queued before it.
    prompts.replies.push_back({Answer::Yes, false});
    A("slides.remove")->trigger();
    EXPECT_EQ(Document().project.slides.size(), 2u);
    EXPECT_EQ(A("edit.undo")->text(), "&Undo Remove Slides");

    A("edit.undo")->trigger();  // remove
    A("edit.undo")->trigger();  // sort
    A("edit.undo")->trigger();  // move
    // After three undos the original order is back, with slide3.png last.
    EXPECT_EQ(Document().project.slides[2][kSlideName], "slide3.png");
    EXPECT_EQ(slides->model()->rowCount(), 3);
    A("edit.undo")->trigger();  // add
    EXPECT_EQ(slides->model()->rowCount(), 0);
    EXPECT_FALSE(A("edit.undo")->isEnabled());
    // Four redos replay the add, move, sort and remove, leaving two rows and nothing more to redo.
    for (int i = 0; i < 4; ++i)
        A("edit.redo")->trigger();
    EXPECT_EQ(slides->model()->rowCount(), 2);
    EXPECT_FALSE(A("edit.redo")->isEnabled());
    // The redone edits leave the document unsaved.
    EXPECT_FALSE(Document().saved);
}

TEST_F(MainWindowTest, TheMoreMenuListsTheButtonsThatDoNotFit) {
    CommandBar* bar = window->StandardToolbar();
    // At the start, the bar either shows every button or is already narrower than it wants to be.
    EXPECT_TRUE(bar->OverflowActions().isEmpty() || bar->width() < bar->sizeHint().width());
    window->resize(300, window->height());
    // Narrowing the window pushes buttons into the overflow, and the wait lets the layout catch
    // up.
    ASSERT_TRUE(tess::testing::RunEventsUntil(
        [&] { return bar->width() < bar->sizeHint().width(); }, 2000));
    const QList<QAction*> hidden = bar->OverflowActions();
    ASSERT_FALSE(hidden.isEmpty());
    // Buttons drop from the end: the last hidden one is help, while the new-project button stays
    // on the bar.
    EXPECT_EQ(hidden.last(), A("help.contents"));
    EXPECT_FALSE(hidden.contains(A("file.newproject")));
    QList<QAction*> listed;
    for (QAction* item : bar->MoreMenu()->actions()) {
        if (!item->isSeparator())
            listed << item;
    }
    // The More menu lists the same actions in the same order once separators are ignored, and it
    // does not begin with a separator.
    EXPECT_EQ(listed, hidden);
    EXPECT_FALSE(bar->MoreMenu()->actions().first()->isSeparator());
    // A checked toggle shows its state in the menu, since the menu holds the command itself.
    EXPECT_TRUE(A("view.slides")->isChecked());
}

}  // namespace
}  // namespace tess::maker
