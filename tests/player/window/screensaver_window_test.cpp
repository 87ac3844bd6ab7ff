/*
 * Runs a ScreensaverWindow on the offscreen Qt platform over a show that ProcessFor builds in a
 * scratch folder, and checks what the user sees and can do. Each test calls Open, which builds the
 * process state, creates the window over it, makes the window delete itself when closed, and loads
 * it. window_ is a QPointer, so it turns null once the window has deleted itself. The command bar
 * tests read the bar's text lines and button geometry, and drive it with synthetic presses and
 * mouse events. Waits on the show's own timing go through RunEventsUntil, which polls events until
 * a condition holds or a time limit runs out.
 */
#include "player/window/screensaver_window.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include "platform/screen_metrics.h"
#include "player/window/command_bar_widget.h"
#include "tests/player/app/player_process_fixture.h"
#include "tests/support/offscreen_app.h"

namespace tess {
namespace {

using testing::PngBytes;
using testing::RunEventsUntil;
using testing::Scratch;
using testing::ShowContent;

class PlayerWindow : public ::testing::Test {
  protected:
    void SetUp() override { testing::OffscreenApp(); }

    // The false is ProcessFor's configure-only flag. The name "Show.exe" gives the program path in
    // the scratch folder and the application name "Show", which is the settings section read at
    // the end of the About test.
    ScreensaverWindow* Open(const ShowContent& content, bool slideshow) {
        process_ = testing::ProcessFor(scratch_, content, false, "Show.exe");
        window_ = new ScreensaverWindow(PlayerShowServices(*process_, clock_),
                                        ShowWindowOptions{.Slideshow = slideshow});
        window_->setAttribute(Qt::WA_DeleteOnClose);
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // that return void.
        EXPECT_TRUE(window_->LoadAndShow());
        return window_;
    }

    void TearDown() override {
        // A window the show closed has already deleted itself and left window_ null, so only a
        // window that is still open is deleted here. This runs before process_ and clock_, which
        // the window was built over, are destroyed.
        if (window_)
            delete window_.data();
    }

    static ShowContent Pictures(std::vector<std::string> bytes) {
        ShowContent content;
        int i = 0;
        // Names count from zero: two pictures become s0.png and s1.png, so slide 2 is named
        // s1.png.
        for (std::string& b : bytes)
            content.Slides.push_back({"s" + std::to_string(i++) + ".png", std::move(b), "100"});
        return content;
    }

    Scratch scratch_;
    SystemClock clock_;
    std::unique_ptr<PlayerProcess> process_;
    QPointer<ScreensaverWindow> window_;
};

TEST_F(PlayerWindow, SlideshowHasItsCommandBarAtTheTopRight) {
    ScreensaverWindow* window = Open(Pictures({PngBytes(Qt::red), PngBytes(Qt::green)}), true);
    CommandBarWidget* bar = window->CommandBar();
    ASSERT_NE(bar, nullptr);
    // The expected bar width of 2070 twips is six buttons of 345 twips side by side.
    const int button = TwipsToPixels(345);
    EXPECT_EQ(bar->width(), TwipsToPixels(2070));
    // QRect::topRight lies one pixel inside the right edge, so this puts the bar flush with the
    // window's top-right corner.
    EXPECT_EQ(bar->geometry().topRight(), QPoint(window->width() - 1, 0));
    const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 6);
    // Relies on findChildren listing the buttons in the order they were made, which is left to
    // right.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(buttons[i]->geometry(), QRect(i * button, 0, button, button));
    EXPECT_EQ(bar->Line(0), "Loading...");
    EXPECT_EQ(bar->Line(1), "Slides: 2");
    EXPECT_EQ(bar->Line(2), "No sound files");

    // The first tick shows slide 1; a PNG still is the RealPlayer host's.
    ASSERT_TRUE(RunEventsUntil([&] { return bar->Line(0) == "Slide: 1 of 2"; }, 3000));
    EXPECT_EQ(window->CurrentHostKind(), kindRealPlayer);
    EXPECT_TRUE(window->SlideArea()->isVisible());

    // Between press and release the bar only announces the target slide; the move happens once
    // events run after the release.
    emit bar->NextButton()->pressed();
    EXPECT_EQ(bar->Line(1), "Going to slide: 2");
    EXPECT_EQ(bar->Line(2), "Name: s1.png");
    emit bar->NextButton()->released();
    ASSERT_TRUE(RunEventsUntil([&] { return bar->Line(0) == "Slide: 2 of 2"; }, 3000));

    // Pause is one of the pair: play is released.
    bar->PauseButton()->click();
    EXPECT_FALSE(bar->PlayButton()->isChecked());
    EXPECT_TRUE(window->Engine().Paused());
}

TEST_F(PlayerWindow, CommandBarIsDraggedInsideTheWindowAndHidesOffIt) {
    ScreensaverWindow* window = Open(Pictures({PngBytes(Qt::red)}), true);
    CommandBarWidget* bar = window->CommandBar();
    QWidget* label = bar->findChild<QWidget*>("lblCMD1");
    ASSERT_NE(label, nullptr);
    auto mouse = [&](QEvent::Type type, QPoint inWindow, Qt::MouseButtons buttons) {
        const QPoint local = label->mapFrom(window, inWindow);
        QMouseEvent event(type, local, label->mapToGlobal(local), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(label, &event);
    };
    const QPoint grab = label->mapTo(window, QPoint(5, 5));
    const QPoint grabInBar = label->mapTo(bar, QPoint(5, 5));
    mouse(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(300, 200), Qt::LeftButton);
    // The bar moves so that the grabbed point stays under the cursor. A grab at (12, 8) in the bar
    // with the cursor at (300, 200) puts the bar at (288, 192).
    EXPECT_EQ(bar->pos(), QPoint(300, 200) - grabInBar)
        << window->width() << "x" << window->height() << " grab " << grabInBar.x() << ","
        << grabInBar.y();
    // Kept inside the window however far the cursor goes.
    mouse(QEvent::MouseMove, QPoint(-500, window->height() + 500), Qt::LeftButton);
    // The bar stops at the left and bottom edges, and its height stays whole.
    EXPECT_EQ(bar->pos(), QPoint(0, window->height() - bar->height()));
    mouse(QEvent::MouseButtonRelease, QPoint(0, 0), Qt::NoButton);
    const QPoint place = bar->pos();

    const int fullHeight = bar->height();
    window->HideCommandBar();
    EXPECT_FALSE(window->CommandBarOnScreen());
    // Hiding shrinks the bar rather than removing it.
    EXPECT_LT(bar->height(), fullHeight);
    window->ShowCommandBar();
    EXPECT_TRUE(window->CommandBarOnScreen());
    EXPECT_EQ(bar->pos(), place);
}

TEST_F(PlayerWindow, AboutOpensTheConfigureDialogModallyOverTheShow) {
    ScreensaverWindow* window = Open(Pictures({PngBytes(Qt::red)}), true);
    QString seen;
    bool ownedByTheShow = false;
    // The About press opens the dialog modally and blocks until it closes. This timer runs inside
    // the dialog's own event loop, records the dialog and accepts it; without it the test would
    // hang. If no modal dialog is up, seen stays empty and the checks fail.
    QTimer::singleShot(100, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = dialog->objectName();
        ownedByTheShow = dialog->parentWidget() == window;
        dialog->accept();
    });
    emit window->CommandBar()->AboutButton()->pressed();
    EXPECT_EQ(seen, "frmConfigure");
    EXPECT_TRUE(ownedByTheShow);
    // Closing it returns to the show; its settings were stored.
    EXPECT_FALSE(process_->Stopping);
    // "0" is what the accepted dialog stored for Mute under the application name's section.
    EXPECT_EQ(process_->Settings->Read("Show", "frmConfigure", "Mute"), "0");
}

TEST_F(PlayerWindow, EscEndsTheShowWithinATick) {
    for (bool slideshow : {false, true}) {
        ScreensaverWindow* window = Open(Pictures({PngBytes(Qt::red)}), slideshow);
        // Waits for a first shown slide, so that Esc arrives after loading rather than during it.
        ASSERT_TRUE(RunEventsUntil([&] { return window->Engine().SlideShownAt() > 0; }, 3000));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &esc);
        EXPECT_TRUE(process_->Stopping);
        // The 300 ms limit bounds "within a tick".
        EXPECT_TRUE(RunEventsUntil([&] { return window_.isNull(); }, 300)) << slideshow;
    }
}

TEST_F(PlayerWindow, ASlideNoHostCanShowIsMarkedFailedAndSkipped) {
    ScreensaverWindow* window =
        Open(Pictures({PngBytes(Qt::red), "not a picture", PngBytes(Qt::blue)}), true);
    // Changed after Open, in the tables the engine reads, so every slide advances at once instead
    // of waiting out its time.
    for (SlideRow& slide : process_->Tables->SlideTable)
        slide[kSlideTime] = "0";
    ASSERT_TRUE(
        RunEventsUntil([&] { return window->CommandBar()->Line(0) == "Slide: 3 of 3"; }, 5000));
    // The middle slide, the one that is not a picture, is the one marked.
    EXPECT_EQ(process_->Tables->SlideTable[1][kSlideFailedMark], "F");
    EXPECT_EQ(window->Engine().Failures().FailedSlides, 1);
    EXPECT_EQ(window->CurrentHostKind(), kindRealPlayer);
}

}  // namespace
}  // namespace tess
