// The player window hosted the way the maker's test run hosts it: tables collected in memory,
// media read from their own paths, a program that keeps running and keeps its own windows and
// cursor after the show ends.
#include <gtest/gtest.h>

#include <QCursor>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include "common/records.h"
#include "common/settings_store.h"
#include "player/engine/clock.h"
#include "player/engine/media_source.h"
#include "player/window/screensaver_window.h"
#include "tests/player/app/show_fixture.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scratch_folder.h"

namespace tess {
namespace {

using testing::JpegBytes;
using testing::RunEventsUntil;
using testing::Scratch;

// The music device of a show without songs: only the clean-up at the end reaches it.
class SilentMci : public Mci {
  public:
    double Send(int command, const std::string&, int, int) override {
        commands.push_back(command);
        return 0;
    }
    std::vector<int> commands;
};

class HostedWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::OffscreenApp();
        settings_ = MakeMemorySettingsStore();
        for (int i = 0; i < 2; ++i) {
            const std::string name = "photo" + std::to_string(i) + ".jpg";
            std::ofstream(scratch_.File(name), std::ios::binary)
                << JpegBytes(i == 0 ? Qt::red : Qt::blue);
            SlideRow row{};
            row[kSlideNumber] = std::to_string(i + 1);
            row[kSlideName] = name;
            row[kSlideFolder] = scratch_.Path();
            row[kSlideTime] = "0";
            tables_.SlideTable.push_back(row);
        }
        tables_.Options.FileType = 1;
    }

    ScreensaverWindow* Open(bool slideshow) {
        stopping_ = false;
        auto* window = new ScreensaverWindow(
            ShowServices{
                .Tables = tables_,
                .Settings = *settings_,
                .SettingsApp = "Tessmaker",
                .Media = media_,
                .Music = music_,
                .Time = clock_,
                .Stopping = stopping_,
                .NoSoundDevice = [] { return true; },
                .OpenConfigure = {},
            },
            ShowWindowOptions{.Slideshow = slideshow, .TestRun = true, .AppTitle = "Test"});
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &ScreensaverWindow::Unloaded, [this] { ++unloads_; });
        EXPECT_TRUE(window->LoadAndShow());
        return window;
    }

    Scratch scratch_;
    PayloadTables tables_;
    std::unique_ptr<SettingsStore> settings_;
    OwnPathMedia media_{tables_};
    SilentMci music_;
    SystemClock clock_;
    bool stopping_ = false;
    int unloads_ = 0;
};

TEST_F(HostedWindow, PlaysClosesAndOpensAgainWhileItsHostRunsOn) {
    QMainWindow editor;
    editor.setObjectName("frmMain");
    editor.setCursor(Qt::IBeamCursor);
    editor.show();
    bool quitAsked = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quitAsked = true; });

    for (bool slideshow : {true, false}) {
        QPointer<ScreensaverWindow> window = Open(slideshow);
        // Both slides come from their own files, one after the other.
        ASSERT_TRUE(RunEventsUntil([&] { return window->Engine().CurrentSlide() == 1; }, 5000))
            << slideshow;
        EXPECT_EQ(window->CurrentHostKind(), kindPicture);
        if (!slideshow) {
            EXPECT_TRUE(window->CursorHidden());
            EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);
        }

        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &esc);
        ASSERT_TRUE(RunEventsUntil([&] { return window.isNull(); }, 2000)) << slideshow;
        EXPECT_TRUE(stopping_);

        // The host is untouched: running, its window open with its own cursor, nobody's
        // cursor overridden, nothing asked to quit.
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.cursor().shape(), Qt::IBeamCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        bool timerRan = false;
        QTimer::singleShot(0, [&] { timerRan = true; });
        EXPECT_TRUE(RunEventsUntil([&] { return timerRan; }, 1000));
        EXPECT_FALSE(quitAsked);
    }
    EXPECT_EQ(unloads_, 2);
    // Music devices were closed at each end; the media files are the user's and stay.
    EXPECT_NE(std::count(music_.commands.begin(), music_.commands.end(), mciCloseAll), 0);
    EXPECT_TRUE(std::filesystem::exists(scratch_.File("photo0.jpg")));
}

TEST_F(HostedWindow, AboutDoesNothingWhereTheHostHasNoDialog) {
    QPointer<ScreensaverWindow> window = Open(true);
    ASSERT_TRUE(RunEventsUntil([&] { return window->Engine().SlideShownAt() > 0; }, 3000));
    window->ShowConfigureDialog();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(stopping_);
    window->close();
    EXPECT_TRUE(RunEventsUntil([&] { return window.isNull(); }, 1000));
    EXPECT_EQ(unloads_, 1);
}

}  // namespace
}  // namespace tess
