// Flash slides in the editor (offscreen): the preview plays a movie written by the test with the
// real runtime, once, and its Play, Pause and Stop act on it; the grip moves it; the test run
// shows it too. Without the runtime, or with the component switched off, the preview shows its
// block of texts. Slow: the web engine starts with the first movie of each slide area.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "common/maker_settings.h"
#include "common/mci.h"
#include "common/records.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/preview/manipulation_layer.h"
#include "maker/ui/preview/simulated_screen.h"
#include "maker/ui/window/preview_pane.h"
#include "maker/ui/window/test_runner.h"
#include "player/render/flash/flash_host_on_demand.h"
#include "player/render/flash/flash_runtime.h"
#include "player/window/screensaver_window.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/swf_frames.h"
#include "tests/support/swf_writer.h"

namespace tess::maker {
namespace {

using testing::ScriptedPrompts;

const QString kRuntime = TESS_BIN_DIR "/../share/tessavue/flash";
constexpr int kFrames = 10;
// Slow enough that a frame is still on screen when the test looks again.
constexpr int kFps = 4;

// The frame of the colour-frames movie at `at` in `image`; -1 for none.
int FrameAt(const QImage& image, QPoint at) {
    return tess::testing::SwfFrameAt(image, at, kFrames);
}

// The music device of a run without songs.
class SilentMci : public Mci {
  public:
    double Send(int, const std::string&, int, int) override { return 0; }
};

class FlashSlidesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        tess::testing::OffscreenApp();
        render::RegisterFlashHostOnDemand(TESS_BIN_DIR);
    }
    void SetUp() override {
        store = MakeMemorySettingsStore();
        movie = scratch / "frames.swf";
        ASSERT_TRUE(tess::testing::SaveSwf(
            movie, tess::testing::WriteSwfBytes(tess::testing::ColourFramesMovie(kFrames, kFps))));
    }
    void TearDown() override { unsetenv(render::kFlashRuntimeVariable); }

    void MakePane() {
        window = std::make_unique<QMainWindow>();
        context = std::make_unique<ProjectContext>(*store, scratch.Path());
        auto* commands = new CommandSet(window.get(), window->menuBar());
        pane = new PreviewPane(*context, *commands, prompts, window.get());
        window->setCentralWidget(pane);
        window->resize(900, 700);
        window->show();
        QObject::connect(pane, &PreviewPane::lengthText,
                         [this](const QString& text) { length = text; });
        QCoreApplication::processEvents();
    }
    void AddMovie() {
        Record slide = MakeSlideRecord();
        const std::filesystem::path file(movie);
        slide[kSlideNumber] = "1";
        slide[kSlideName] = file.filename().string();
        slide[kSlideFolder] = file.parent_path().string();
        slide[kSlideBackColor] = "0";
        slide[kSlideTime] = "0";
        auto& slides = context->Document().project.slides;
        context->Apply(InsertRowsStep(slides, ProjectList::Slides, 0, {slide}, "Add"));
        context->SetSelection(ProjectList::Slides, {{0}, 0});
        pane->Slides().Tick();
        QCoreApplication::processEvents();
    }
    // The movie's frame at the middle of the host, in a picture of the whole simulated screen.
    int Shown() {
        const QImage screen = pane->Simulated().grab().toImage();
        return FrameAt(screen, pane->Simulated().Layer().HostRect().center());
    }
    bool WaitForFrame(const std::function<bool(int)>& wanted, double seconds) {
        return tess::testing::WaitFor([&] { return wanted(Shown()); }, seconds);
    }
    QString FailureText() {
        QLabel* label = pane->Simulated().FailureLabel();
        return label->isVisible() ? label->text() : QString();
    }

    tess::ScratchFolder scratch;
    std::string movie;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<QMainWindow> window;
    PreviewPane* pane = nullptr;
    ScriptedPrompts prompts;
    QString length;
};

TEST_F(FlashSlidesTest, ThePreviewPlaysTheMovieOnceAndItsButtonsHoldRewindAndPlayIt) {
    ASSERT_TRUE(render::HoldsFlashRuntime(kRuntime.toStdString()))
        << "Ruffle is missing in " << kRuntime.toStdString() << ": run scripts/install-deps";
    MakePane();
    AddMovie();
    ASSERT_EQ(pane->Slides().CurrentHostKind(), kindFlash) << FailureText().toStdString();
    EXPECT_EQ(length, "10 frames");
    EXPECT_EQ(pane->Simulated().Layer().HostRect().size(), QSize(320, 240));

    // It plays: frame after frame on the preview.
    ASSERT_TRUE(WaitForFrame([](int frame) { return frame >= 0; }, 10)) << "the movie shows";
    tess::testing::KeepScreenshot(pane->Simulated().grab().toImage(), "preview_flash");
    ASSERT_TRUE(WaitForFrame([](int frame) { return frame >= 2 && frame <= 6; }, 5));

    // Pause holds the frame it is on; Play goes on from there.
    pane->PauseClip();
    QTest::qWait(150);
    const int held = Shown();
    ASSERT_GE(held, 2);
    QTest::qWait(3 * 1000 / kFps);
    EXPECT_EQ(Shown(), held);
    pane->PlayClip();
    EXPECT_TRUE(WaitForFrame([held](int frame) { return frame > held; }, 3));

    // Stop goes back to the beginning and holds it; Play lets it go on.
    pane->StopClip();
    EXPECT_TRUE(pane->Slides().ClipPaused());
    QTest::qWait(150);
    const int stopped = Shown();
    EXPECT_LE(stopped, 1) << "Stop shows the movie's beginning";
    QTest::qWait(3 * 1000 / kFps);
    EXPECT_EQ(Shown(), stopped);
    pane->PlayClip();
    EXPECT_FALSE(pane->Slides().ClipPaused());

    // Looping is off: the last frame stays.
    ASSERT_TRUE(WaitForFrame([](int frame) { return frame == kFrames - 1; }, 5));
    QTest::qWait(3 * 1000 / kFps);
    EXPECT_EQ(Shown(), kFrames - 1);

    // The movie takes no mouse: the grip at its top left moves it, as one edit.
    ManipulationLayer& layer = pane->Simulated().Layer();
    const QRect grip = layer.GripRect();
    ASSERT_FALSE(grip.isEmpty());
    EXPECT_EQ(grip.topLeft(), layer.HostRect().topLeft());
    const QPoint from = grip.center();
    QTest::mousePress(&layer, Qt::LeftButton, {}, from);
    QTest::mouseMove(&layer, from + QPoint(-40, 30));
    QTest::mouseRelease(&layer, Qt::LeftButton, {}, from + QPoint(-40, 30));
    const Record& row = context->Document().project.slides[0];
    EXPECT_EQ(row[kSlideX], std::to_string((160 - 40) * 15));
    EXPECT_EQ(row[kSlideY], std::to_string((120 + 30) * 15));
    pane->Slides().Tick();
    EXPECT_EQ(layer.HostRect().topLeft(), QPoint(120, 150));
    EXPECT_TRUE(WaitForFrame([](int frame) { return frame >= 0; }, 5)) << "shown where it went";
}

TEST_F(FlashSlidesTest, ATestRunShowsTheMovie) {
    ASSERT_TRUE(render::HoldsFlashRuntime(kRuntime.toStdString()));
    MakePane();
    AddMovie();
    TestRunner runner(*context, prompts, window.get());
    runner.SetMusicDevice(std::make_unique<SilentMci>());
    int seen = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* show = qobject_cast<ScreensaverWindow*>(widget);
            if (!show || !show->isVisible())
                continue;
            auto* area = static_cast<render::SlideArea*>(show->SlideArea());
            render::MediaHost* host = area->Hosts().Current();
            if (host && host->Kind() == kindFlash) {
                const QWidget* view = host->Widget();
                const QImage picture = show->grab().toImage();
                seen = FrameAt(picture, view->mapTo(show, view->rect().center()));
            }
            if (seen >= 0) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(show, &esc);
            }
        }
    });
    poll.start(50);
    QTimer::singleShot(20000, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* show = qobject_cast<ScreensaverWindow*>(widget))
                show->close();
    });
    EXPECT_TRUE(runner.Run(TestRunKind::CurrentSlide, 0));
    EXPECT_GE(seen, 0) << "a frame of the movie on the player window";
}

TEST_F(FlashSlidesTest, WithoutTheRuntimeOrTheComponentThePreviewShowsItsBlock) {
    QTemporaryDir empty;
    setenv(render::kFlashRuntimeVariable, empty.path().toLocal8Bit().constData(), 1);
    MakePane();
    AddMovie();
    EXPECT_EQ(pane->Slides().CurrentHostKind(), kindNone);
    const QString rule = QString(25, '-') + "\n";
    EXPECT_EQ(FailureText(),
              "Macromedia Flash files are not supported.\nFor Macromedia Flash support, please "
              "re-install Macromedia Flash, then restart the application.\n" +
                  rule);

    store->Write(kMakerSettingsApp, kMainWindowSection, "LoadControls0", "1");
    MakePane();
    AddMovie();
    EXPECT_EQ(FailureText(),
              "Macromedia Flash Component not loaded.\nFor Macromedia Flash support:\n1- Go to "
              "the Options Dialog\n2- Select the Components Tab\n3- Check the \"Load Macromedia "
              "Flash components at start-up\"\n" +
                  rule);
}

}  // namespace
}  // namespace tess::maker
