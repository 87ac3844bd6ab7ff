// The editor's preview against the show: the same slide (a picture, a gradient background and a
// caption in front) in the preview pane and in the player's own window running it, at the same
// size, compared pixel for pixel.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <filesystem>

#include "common/records.h"
#include "maker/core/test_run_tables.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/preview/simulated_screen.h"
#include "maker/ui/window/preview_pane.h"
#include "player/engine/clock.h"
#include "player/engine/media_source.h"
#include "player/render/hosts/video_host.h"
#include "player/window/screensaver_window.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scratch_folder.h"

namespace tess::maker {
namespace {

// Music device that answers 0 to every command, so the show runs without music.
class SilentMci : public Mci {
  public:
    double Send(int, const std::string&, int, int) override { return 0; }
};

// Pixels whose channels differ by more than `tolerance`.
int DifferentPixels(const QImage& a, const QImage& b, int tolerance) {
    // Walks every pixel of `a` and reads `b` at the same place, so `b` must be at least as large
    // as `a`. A pixel counts once if any colour channel differs by more than `tolerance`, and
    // alpha is ignored. With tolerance 8, (200,40,30) against (205,40,39) counts because blue
    // differs by 9.
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++different;
        }
    }
    return different;
}

TEST(PreviewMatchesShowTest, TheSlideLooksTheSameInThePreviewAndInTheShow) {
    tess::testing::OffscreenApp();
    // The decoder program is set before any show or preview is built.
    render::SetDecoderProgram(TESS_BIN_DIR "/tessdecode");
    tess::ScratchFolder scratch;
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 30));
    // Red picture with a blue 40x30 patch at (20,20). The patch ends at x 59 and y 49, so the
    // picture's centre (60,45) stays red.
    QPainter(&picture).fillRect(20, 20, 40, 30, QColor(30, 160, 220));
    const std::string path = scratch / "picture.bmp";
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "BMP"));

    auto store = MakeMemorySettingsStore();
    ProjectContext context(*store, scratch.Path());
    Record slide = MakeSlideRecord();
    slide[kSlideNumber] = "1";
    slide[kSlideName] = "picture.bmp";
    slide[kSlideFolder] = scratch.Path();
    slide[kSlideTime] = "1000";
    slide[kSlideBackColor] = "0";
    slide[kSlideBackColor2] = "7887360";
    slide[kSlideShape] = "65537";
    slide[kSlideMessage] = "Same in both";
    slide[kSlideFont] = "DejaVu Sans";
    slide[kSlideFontSize] = "20";
    slide[kSlideFontColor] = "16777215";
    slide[kSlideFontEffects] = "17";
    slide[kSlideCaptionPositionX] = "65536";
    slide[kSlideCaptionPositionY] = "262144";
    context.Apply(
        InsertRowsStep(context.Document().project.slides, ProjectList::Slides, 0, {slide}, "Add"));

    // The show, as the test run starts it: the player's window over the editor's rows.
    std::optional<PayloadTables> tables =
        CollectTestRunTables(context.Document(), TestRunKind::Screensaver, 0, {});
    // An empty result means the run tables could not be built; the show cannot start without them.
    ASSERT_TRUE(tables);
    OwnPathMedia media(*tables);
    SilentMci music;
    SystemClock clock;
    // Passed by reference to the window and never set, so the show is not asked to stop.
    bool stopping = false;
    // QPointer becomes null if the window is deleted, which the wait below checks before touching
    // it.
    QPointer<ScreensaverWindow> show =
        new ScreensaverWindow(ShowServices{.Tables = *tables,
                                           .Settings = *store,
                                           .SettingsApp = "Tessmaker",
                                           .Media = media,
                                           .Music = music,
                                           .Time = clock,
                                           .Stopping = stopping},
                              ShowWindowOptions{.Slideshow = true, .TestRun = true});
    ASSERT_TRUE(show->LoadAndShow());
    // Waits up to 10 s for a picture host to be current and the slide area to be visible.
    ASSERT_TRUE(tess::testing::WaitFor(
        [&] {
            return show && show->CurrentHostKind() == kindPicture && show->SlideArea()->isVisible();
        },
        10));
    // The predicate never holds, so this only spins the event loop for half a second.
    tess::testing::WaitFor([] { return false; }, 0.5);  // the first paint settles
    const QImage shown = show->SlideArea()->grab().toImage();
    // The grab and size are taken before the window is deleted; the preview is then sized from
    // them.
    const QSize size = show->SlideArea()->size();
    delete show.data();

    // The preview at the same display size.
    testing::ScriptedPrompts prompts;
    QMainWindow window;
    auto* commands = new CommandSet(&window, window.menuBar());
    auto* pane = new PreviewPane(context, *commands, prompts, &window);
    window.setCentralWidget(pane);
    window.show();
    // Same display size as the show's area, so the two grabs can be compared pixel by pixel, as
    // asserted below.
    pane->SetDisplaySize({size.width(), size.height()});
    context.SetSelection(ProjectList::Slides, {{0}, 0});
    // Tick draws the selected slide, and processEvents lets the paint happen before the grab.
    pane->Slides().Tick();
    QCoreApplication::processEvents();
    const QImage previewed = pane->Simulated().Area().grab().toImage();

    tess::testing::KeepScreenshot(shown, "preview_vs_show_show");
    tess::testing::KeepScreenshot(previewed, "preview_vs_show_preview");
    ASSERT_EQ(previewed.size(), shown.size());
    // The picture stands in the middle in both, and the whole frames agree.
    EXPECT_GT(
        tess::testing::CountPixels(
            shown, QRect(QPoint(size.width() / 2 - 10, size.height() / 2 - 10), QSize(20, 20)),
            QColor(200, 40, 30)),
        200);  // the blue patch covers part of the middle
    // Both images are converted to RGB32 so pixel() reads them the same way; each channel may
    // differ by up to 8.
    const int differing = DifferentPixels(previewed.convertToFormat(QImage::Format_RGB32),
                                          shown.convertToFormat(QImage::Format_RGB32), 8);
    // Under one pixel in a thousand may differ: for a 640x480 area that is at most 307.
    EXPECT_LT(differing, size.width() * size.height() / 1000) << differing << " pixels differ";
}

}  // namespace
}  // namespace tess::maker
