/*
 * Tests PreviewPane inside an offscreen main window. Each test writes files to a scratch folder,
 * adds slide rows pointing at them, selects a row and ticks the slide preview. It then checks the
 * slide area grabbed as an image, the failure label's text, the rows written by mouse edits on the
 * manipulation layer, and the current host. Make rebuilds the window, context, command set and
 * pane over the same settings store, so a test can write a start-up setting and call Make again to
 * see its effect. Temporary copies go to numbered files in the scratch folder.
 */
#include "maker/ui/window/preview_pane.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "common/maker_settings.h"
#include "common/records.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/preview/manipulation_layer.h"
#include "maker/ui/preview/simulated_screen.h"
#include "player/render/hosts/video_host.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scratch_folder.h"

namespace tess::maker {
namespace {

using testing::ScriptedPrompts;

// Opaque pure red. Pictures are filled with it and saved as BMP so their pixels keep this exact
// value, which RedBox compares exactly.
constexpr QRgb kRed = 0xFFFF0000;

class PreviewPaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tess::testing::OffscreenApp();
        render::SetDecoderProgram(TESS_BIN_DIR "/tessdecode");
        store = MakeMemorySettingsStore();
        Make();
    }
    // The pane belongs to the window, so it is cleared before the old window is replaced and
    // deleted along with it. A fresh context also drops any rows added before.
    void Make() {
        pane = nullptr;
        window = std::make_unique<QMainWindow>();
        context = std::make_unique<ProjectContext>(*store, scratch.Path());
        commands = new CommandSet(window.get(), window->menuBar());
        pane = new PreviewPane(*context, *commands, prompts, window.get());
        // Copies are named copy1, copy2, … with the requested extension; the counter carries over
        // across Make calls.
        pane->SetTempFileMaker([this](const std::string& extension) {
            return scratch / ("copy" + std::to_string(++copies) + "." + extension);
        });
        window->setCentralWidget(pane);
        window->resize(900, 700);
        window->show();
        QCoreApplication::processEvents();
    }
    // A red picture of `size` as a bitmap (exact colours), padded to `bytes` when given.
    std::string Picture(const std::string& name, QSize size, qint64 bytes = 0) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(kRed);
        const std::string path = scratch / name;
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        // Appends zero bytes after the bitmap data to make the file exactly `bytes` long; the
        // check before it requires the bitmap to be smaller than that.
        if (bytes > 0) {
            QFile file(QString::fromStdString(path));
            EXPECT_TRUE(file.open(QIODevice::Append));
            EXPECT_LT(file.size(), bytes);
            file.write(QByteArray(bytes - file.size(), '\0'));
        }
        return path;
    }
    // Numbers the slide after the rows already present, splits the path into name and folder, and
    // sets a black background; other fields keep MakeSlideRecord's values.
    Record Slide(const std::string& path) {
        Record slide = MakeSlideRecord();
        const std::filesystem::path file(path);
        slide[kSlideNumber] = std::to_string(context->Document().project.slides.size() + 1);
        slide[kSlideName] = file.filename().string();
        slide[kSlideFolder] = file.parent_path().string();
        slide[kSlideBackColor] = "0";  // black
        return slide;
    }
    void Add(Record slide) {
        auto& slides = context->Document().project.slides;
        // Appends at the end as one undoable "Add" step.
        context->Apply(
            InsertRowsStep(slides, ProjectList::Slides, slides.size(), {std::move(slide)}, "Add"));
    }
    void Select(int row) {
        // Selects the single row and makes it current, then previews it.
        context->SetSelection(ProjectList::Slides, {{static_cast<std::size_t>(row)}, row});
        Tick();
    }
    // Runs a preview step, then lets pending paints happen so a grab sees the result.
    void Tick() {
        pane->Slides().Tick();
        QCoreApplication::processEvents();
    }
    const Record& Row(int row) { return context->Document().project.slides[row]; }
    render::SlideArea& Area() { return pane->Simulated().Area(); }
    QImage Grab() { return Area().grab().toImage(); }
    // The bounding box of the red pixels on the slide area.
    QRect RedBox() {
        const QImage image = Grab();
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == kRed)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    // Empty when the label is hidden, so an empty result means the slide was shown.
    QString FailureText() {
        QLabel* label = pane->Simulated().FailureLabel();
        return label->isVisible() ? label->text() : QString();
    }

    tess::ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<QMainWindow> window;
    CommandSet* commands = nullptr;
    PreviewPane* pane = nullptr;
    ScriptedPrompts prompts;
    int copies = 0;
};

TEST_F(PreviewPaneTest, TheSlideStandsWhereItsSizeAndPositionSay) {
    const std::string path = Picture("red.bmp", {100, 80});
    struct Case {
        const char* what;
        const char *sizeSetting, *width, *height, *x, *y;
        QRect place;
    };
    // 15 twips a pixel on the offscreen screen.
    const Case cases[] = {
        {"original, centred", "", "", "", "", "", {270, 200, 100, 80}},
        {"custom place", "", "", "", "1500", "750", {100, 50, 100, 80}},
        {"custom size and place", "0", "3000", "1500", "0", "300", {0, 20, 200, 100}},
        {"top left code", "1", "", "", "524288", "131072", {0, 0, 100, 80}},
    };
    // Each case appends a new row and selects it on the 640x480 area. Centred: ((640-100)/2,
    // (480-80)/2) = (270,200). Custom place: 1500/15 = 100 and 750/15 = 50. Custom size with
    // setting "0": 3000/15 = 200 wide, 1500/15 = 100 high, at y 300/15 = 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record slide = Slide(path);
        slide[kSlideSizeSetting] = c.sizeSetting;
        slide[kSlideWidth] = c.width;
        slide[kSlideHeight] = c.height;
        slide[kSlideX] = c.x;
        slide[kSlideY] = c.y;
        Add(slide);
        Select(static_cast<int>(context->Document().project.slides.size()) - 1);
        EXPECT_TRUE(FailureText().isEmpty());
        EXPECT_EQ(Area().size(), QSize(640, 480));
        EXPECT_EQ(RedBox(), c.place);
    }
}

TEST_F(PreviewPaneTest, ThePreviewFollowsSelectionEditsUndoAndTheDisplaySize) {
    Add(Slide(Picture("a.bmp", {100, 80})));
    Add(Slide(Picture("b.bmp", {40, 30})));
    Select(0);
    EXPECT_EQ(RedBox().size(), QSize(100, 80));
    Select(1);
    // 40x30 centred on 640x480: ((640-40)/2, (480-30)/2) = (300,225).
    EXPECT_EQ(RedBox(), QRect(300, 225, 40, 30));

    Record moved = Row(1);
    moved[kSlideX] = "0";
    moved[kSlideY] = "0";
    // One change step, so a single Undo restores the centred place.
    context->Apply(ChangeRowStep(context->Document().project.slides, ProjectList::Slides, 1, moved,
                                 "Position"));
    Tick();
    EXPECT_EQ(RedBox(), QRect(0, 0, 40, 30));
    context->History().Undo();
    Tick();
    EXPECT_EQ(RedBox(), QRect(300, 225, 40, 30));

    pane->SetDisplaySize({800, 600});
    Tick();
    EXPECT_EQ(pane->Screen()->size(), QSize(800, 600));
    // On 800x600 the same picture centres at ((800-40)/2, (600-30)/2) = (380,285).
    EXPECT_EQ(RedBox(), QRect(380, 285, 40, 30));

    // Nothing selected: the screen is cleared.
    context->SetSelection(ProjectList::Slides, {});
    Tick();
    EXPECT_TRUE(RedBox().isEmpty());
}

TEST_F(PreviewPaneTest, AHeldArrowKeyPreviewsOnlyTheRowItStopsOn) {
    for (int i = 0; i < 3; ++i)
        Add(Slide(Picture("p" + std::to_string(i) + ".bmp", {20 + 10 * i, 20})));
    Select(0);
    // While the key is held, Select's ticks leave the preview on row 0. After release, one Tick
    // previews row 2, whose picture is 20 + 10*2 = 40 wide.
    pane->Slides().SetNavigationKeyHeld(true);
    Select(1);
    Select(2);
    EXPECT_EQ(pane->Slides().LastPreviewed(), 0);
    EXPECT_EQ(RedBox().width(), 20);
    pane->Slides().SetNavigationKeyHeld(false);
    Tick();
    EXPECT_EQ(pane->Slides().LastPreviewed(), 2);
    EXPECT_EQ(RedBox().width(), 40);
}

TEST_F(PreviewPaneTest, FailuresShowTheirTexts) {
    // A missing file asks to locate it; Yes hands over to the slide list.
    Record missing = Slide(scratch / "gone.bmp");
    Add(missing);
    QSignalSpy locate(pane, &PreviewPane::locateRequested);
    // One scripted Yes reply: the prompt is asked once and locateRequested is emitted once.
    prompts.replies = {{Answer::Yes, false}};
    Select(0);
    EXPECT_EQ(FailureText(), "  File not found. \n Preview not available ");
    // White letters on black, near the top left, on an otherwise black screen.
    const QImage screen = pane->Screen()->grab().toImage();
    tess::testing::KeepScreenshot(screen, "preview_file_not_found");
    EXPECT_GT(tess::testing::CountPixels(screen, {0, 0, 200, 40}, Qt::white), 20);
    EXPECT_EQ(tess::testing::CountPixels(screen, {0, 60, 640, 420}, Qt::black, 4), 160 * 105);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "File not found.\r\nDo you want to locate it yourself?");
    EXPECT_EQ(locate.count(), 1);

    // A picture that does not read.
    const std::string broken = scratch / "broken.bmp";
    // The file starts with "BM", so it is taken as a bitmap but fails to read: the invalid-file
    // text, not the unsupported one.
    tess::testing::WriteAll(QString::fromStdString(broken), "BM not a bitmap");
    Add(Slide(broken));
    Select(1);
    EXPECT_EQ(FailureText(), "  Invalid File. \n Preview not available ");

    // A web page: no host at all.
    const std::string page = scratch / "page.htm";
    tess::testing::WriteAll(QString::fromStdString(page), "<html></html>");
    Add(Slide(page));
    Select(2);
    EXPECT_EQ(FailureText(), "The file format is not supported.\nPreview is not available.");

    // Flash is never there: its block shows.
    const std::string movie = scratch / "movie.swf";
    // A "FWS" start makes it a Flash file; its block begins with the unsupported line and ends
    // with a line of 25 dashes.
    tess::testing::WriteAll(QString::fromStdString(movie), "FWS not a movie");
    Add(Slide(movie));
    Select(3);
    EXPECT_TRUE(FailureText().startsWith("Macromedia Flash files are not supported.\n"))
        << FailureText().toStdString();
    EXPECT_TRUE(FailureText().endsWith(QString(25, '-') + "\n"));

    // The next good slide clears the label.
    Add(Slide(Picture("fine.bmp", {10, 10})));
    Select(4);
    EXPECT_TRUE(FailureText().isEmpty());
}

TEST_F(PreviewPaneTest, MissingClipHostsShowTheirBlocksInOrder) {
    // Without a decoder neither clip host exists; the start-up setting kept RealPlayer out.
    render::SetDecoderProgram("/nonexistent/tessdecode");
    // Written before Make so the rebuilt pane reads it at start-up. With the decoder path missing
    // as well, the sound shows the Media Player block first and the RealPlayer block after it.
    store->Write(kMakerSettingsApp, kMainWindowSection, "LoadControls1", "1");
    Make();
    const std::string sound = scratch / "sound.wav";
    tess::testing::WriteAll(QString::fromStdString(sound), "RIFF");
    Add(Slide(sound));
    Select(0);
    const QString text = FailureText();
    EXPECT_TRUE(text.startsWith("Windows Media Player files are not supported.\n"))
        << text.toStdString();
    EXPECT_NE(
        text.indexOf("RealPlayer Component not loaded.\nFor RealPlayer support:\n1- Go to the "
                     "Options Dialog\n2- Select the Components Tab\n3- Check the \"Load "
                     "Real Player components at start-up\"\n"),
        -1);
}

TEST_F(PreviewPaneTest, AHangingClipDecoderNeverHoldsTheWindowLong) {
    // A decoder that starts and never answers: each clip host waits its full load time.
    const QString silent = QString::fromStdString(scratch / "silent.sh");
    // The decoder starts and then sleeps for a minute without answering, so each clip host waits
    // its whole load time.
    tess::testing::WriteAll(silent, "#!/bin/sh\nexec sleep 60\n");
    QFile::setPermissions(silent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    render::SetDecoderProgram(silent);
    // Media Player's clip, RealPlayer's clip, then a picture to go to.
    for (const char* name : {"clip.wmv", "clip.rm"}) {
        const std::string path = scratch / name;
        tess::testing::WriteAll(QString::fromStdString(path), "not looked at");
        Add(Slide(path));
    }
    Add(Slide(Picture("red.bmp", {100, 80})));

    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        QElapsedTimer clock;
        clock.start();
        // Starts at 0, so the first gap is measured from the start of the clock.
        qint64 last = 0;
        qint64 longestGap = 0;
        int fired = 0;
        QTimer beat;
        beat.setInterval(20);
        // A 20 ms beat checks that the event loop keeps running while the host loads: more than 20
        // beats, none more than 100 ms apart. The selection change on the third beat happens
        // inside the running Preview call.
        QObject::connect(&beat, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
            ++fired;
            // The user moves on while the clip loads: the picture follows once it is over.
            if (fired == 3) {
                context->SetSelection(ProjectList::Slides, {{2}, 2});
                pane->Slides().Preview();
            }
        });
        beat.start();
        context->SetSelection(ProjectList::Slides, {{static_cast<std::size_t>(row)}, row});
        pane->Slides().Preview();
        beat.stop();
        // The call lasts the full load time, with 100 ms of leeway. It ends with no host, and the
        // next Tick previews the picture row the user moved to.
        EXPECT_GE(clock.elapsed(), render::kHostLoadSeconds * 1000 - 100);
        EXPECT_GT(fired, 20);
        EXPECT_LE(longestGap, 100);
        EXPECT_EQ(Area().CurrentHostKind(), kindNone);
        Tick();
        EXPECT_EQ(pane->Slides().LastPreviewed(), 2);
        EXPECT_EQ(RedBox().size(), QSize(100, 80));
    }
}

TEST_F(PreviewPaneTest, DraggingTheSlideWritesItsPlaceAsOneEdit) {
    Add(Slide(Picture("red.bmp", {100, 80})));
    Select(0);
    ManipulationLayer& layer = pane->Simulated().Layer();
    ASSERT_EQ(layer.HostRect(), QRect(270, 200, 100, 80));
    const bool couldUndo = context->History().CanUndo();
    // The press at (300,220) falls inside the host (270,200,100,80). A move of (30,30) takes it to
    // (300,230); on release that is written as 300*15 = 4500 and 230*15 = 3450.
    QTest::mousePress(&layer, Qt::LeftButton, {}, {300, 220});
    QTest::mouseMove(&layer, {320, 230});
    QTest::mouseMove(&layer, {330, 250});
    // Live: the picture moved, nothing written yet.
    EXPECT_EQ(RedBox(), QRect(300, 230, 100, 80));
    EXPECT_EQ(Row(0)[kSlideX], "");
    QTest::mouseRelease(&layer, Qt::LeftButton, {}, {330, 250});
    EXPECT_EQ(Row(0)[kSlideX], "4500");
    EXPECT_EQ(Row(0)[kSlideY], "3450");
    EXPECT_EQ(context->History().UndoName(), "Move Slide");
    Tick();
    EXPECT_EQ(RedBox(), QRect(300, 230, 100, 80));

    context->History().Undo();
    // CanUndo returns to its earlier state, so the move was a single step.
    EXPECT_EQ(context->History().CanUndo(), couldUndo);
    EXPECT_EQ(Row(0)[kSlideX], "");
    Tick();
    EXPECT_EQ(RedBox(), QRect(270, 200, 100, 80));
}

TEST_F(PreviewPaneTest, HandlesResizeTheSlideNeverBelowTwoPixels) {
    Add(Slide(Picture("red.bmp", {100, 80})));
    Select(0);
    ManipulationLayer& layer = pane->Simulated().Layer();
    const QPoint corner = layer.HandleRect(Handle::BottomRight).center();
    // Dragging the bottom-right handle by (20,10) makes the picture 120x90, written as 1800 and
    // 1350 twips with the size setting "0".
    QTest::mousePress(&layer, Qt::LeftButton, {}, corner);
    QTest::mouseMove(&layer, corner + QPoint(20, 10));
    QTest::mouseRelease(&layer, Qt::LeftButton, {}, corner + QPoint(20, 10));
    EXPECT_EQ(Row(0)[kSlideSizeSetting], "0");
    EXPECT_EQ(Row(0)[kSlideWidth], "1800");
    EXPECT_EQ(Row(0)[kSlideHeight], "1350");
    Tick();
    EXPECT_EQ(RedBox(), QRect(270, 200, 120, 90));

    const QPoint left = layer.HandleRect(Handle::Left).center();
    QTest::mousePress(&layer, Qt::LeftButton, {}, left);
    // The left edge is dragged 400 px right, past the right edge at 390. The width stops at 2 px
    // (30 twips) and x becomes 390 - 2 = 388, written as 388*15.
    QTest::mouseMove(&layer, left + QPoint(400, 0));
    QTest::mouseRelease(&layer, Qt::LeftButton, {}, left + QPoint(400, 0));
    EXPECT_EQ(Row(0)[kSlideWidth], "30");
    EXPECT_EQ(Row(0)[kSlideX], std::to_string((270 + 120 - 2) * 15));
    Tick();
    EXPECT_EQ(RedBox(), QRect(388, 200, 2, 90));
}

TEST_F(PreviewPaneTest, DraggingTheCaptionWritesItsPlaceInPixels) {
    Record slide = Slide(Picture("red.bmp", {100, 80}));
    slide[kSlideMessage] = "Hello";
    slide[kSlideFontColor] = "16777215";
    Add(slide);
    Select(0);
    const QRect caption = Area().CaptionRect();
    ASSERT_FALSE(caption.isEmpty());
    ManipulationLayer& layer = pane->Simulated().Layer();
    QTest::mousePress(&layer, Qt::LeftButton, {}, caption.center());
    // Caption positions are written in pixels, not twips: the old top left minus (50,100).
    QTest::mouseMove(&layer, caption.center() - QPoint(50, 100));
    QTest::mouseRelease(&layer, Qt::LeftButton, {}, caption.center() - QPoint(50, 100));
    EXPECT_EQ(Row(0)[kSlideCaptionPositionX], std::to_string(caption.x() - 50));
    EXPECT_EQ(Row(0)[kSlideCaptionPositionY], std::to_string(caption.y() - 100));
    EXPECT_EQ(context->History().UndoName(), "Move Caption");
    Tick();
    EXPECT_EQ(Area().CaptionRect().topLeft(), caption.topLeft() - QPoint(50, 100));
}

TEST_F(PreviewPaneTest, RightClicksPopUpTheMenuOfWhatIsUnderThePointer) {
    Record slide = Slide(Picture("red.bmp", {100, 80}));
    slide[kSlideMessage] = "Hello";
    slide[kSlideFontColor] = "16777215";
    Add(slide);
    slide[kSlideSizeSetting] = std::to_string(sizeTile);
    slide[kSlideNumber] = "2";
    Add(slide);
    ManipulationLayer& layer = pane->Simulated().Layer();
    // The menu that pops up at a right click on `at`, closed again.
    auto popupAt = [&](QPoint at) {
        // The popup is closed right after being read so the next click is not swallowed by an open
        // menu; nullptr means no menu opened.
        QTest::mouseClick(&layer, Qt::RightButton, {}, at);
        QWidget* popup = QApplication::activePopupWidget();
        if (popup)
            popup->close();
        return popup;
    };
    Select(0);
    const QRect caption = Area().CaptionRect();
    ASSERT_FALSE(caption.isEmpty());
    // The caption must not overlap the host, or a click on it could pick either menu.
    ASSERT_FALSE(caption.intersects(layer.HostRect()));
    QMenu* captionMenu = commands->Menu("properties.caption");
    ASSERT_NE(captionMenu, nullptr);
    ASSERT_FALSE(captionMenu->actions().isEmpty());
    EXPECT_EQ(captionMenu->actions().front()->text(), "&Message...");
    EXPECT_EQ(popupAt(caption.center()), captionMenu);
    EXPECT_EQ(popupAt(layer.HostRect().center()), commands->Menu("properties.position"));
    EXPECT_EQ(popupAt(layer.HandleRect(Handle::TopLeft).center()),
              commands->Menu("properties.position"));
    // An empty spot on an untiled picture opens no menu; on the tiled row 1 it opens the Size
    // menu.
    EXPECT_EQ(popupAt({5, 5}), nullptr);
    EXPECT_EQ(Row(0)[kSlideCaptionPositionX], "") << "a right click moves nothing";

    // A tiled picture has the Size menu; its caption keeps its own.
    Select(1);
    EXPECT_EQ(popupAt(Area().CaptionRect().center()), captionMenu);
    EXPECT_EQ(popupAt({5, 5}), commands->Menu("properties.size"));
}

TEST_F(PreviewPaneTest, LargeBitmapsGetAJpegCopyWhenTheOptionIsOn) {
    commands->Action("tools.autoconvertlargebitmapstojpeg")->setChecked(true);
    // The conversion threshold lies between 4000 and 6000 bytes: only the larger file gets a JPEG
    // copy, whose path is stored in the row's temp name.
    Add(Slide(Picture("small.bmp", {30, 30}, 4000)));
    Add(Slide(Picture("large.bmp", {40, 40}, 6000)));
    Select(0);
    EXPECT_EQ(Row(0)[kSlideTempName], "");
    Select(1);
    const std::string copy = Row(1)[kSlideTempName];
    ASSERT_FALSE(copy.empty());
    EXPECT_TRUE(copy.ends_with(".jpg"));
    EXPECT_TRUE(std::filesystem::exists(copy));
    // Shown again, from the copy.
    Tick();
    EXPECT_TRUE(FailureText().isEmpty());
    EXPECT_EQ(Area().CurrentHostKind(), kindPicture);
}

TEST_F(PreviewPaneTest, ImagingFilesAreShownFromABitmapCopy) {
    // A ".jpe" is a JPEG that only the imaging component takes by its name.
    QImage image(50, 40, QImage::Format_RGB32);
    image.fill(kRed);
    const std::string path = scratch / "photo.jpe";
    // Saved as JPEG under the .jpe name. The copy is a PNG and the picture host reports the
    // original 50x40 pixels.
    ASSERT_TRUE(image.save(QString::fromStdString(path), "JPG", 100));
    Add(Slide(path));
    Select(0);
    const std::string copy = Row(0)[kSlideTempName];
    ASSERT_TRUE(copy.ends_with(".png"));
    Tick();
    EXPECT_EQ(Area().CurrentHostKind(), kindPicture);
    EXPECT_EQ(Area().Hosts().Current()->NaturalPixels(), QSize(50, 40));
}

TEST_F(PreviewPaneTest, TheTransitionPreviewPlaysAndStops) {
    Add(Slide(Picture("red.bmp", {100, 80})));
    Select(0);
    int ended = 0;
    QObject::connect(pane, &PreviewPane::transitionPreviewEnded, [&] { ++ended; });
    pane->PlayTransitionPreview(2);  // "Blinds - horizontal"
    EXPECT_TRUE(Area().TransitionRunning());
    // Stopping early still sends transitionPreviewEnded exactly once, and the slide is back in its
    // centred place afterwards.
    pane->StopTransitionPreview();
    EXPECT_FALSE(Area().TransitionRunning());
    // The panel's Play button is told when the effect is over.
    EXPECT_TRUE(tess::testing::WaitFor([&] { return ended == 1; }, 2));
    EXPECT_EQ(RedBox(), QRect(270, 200, 100, 80));
    // The row keeps its own effect.
    EXPECT_EQ(Row(0)[kSlideExtraValue0], "");
}

TEST_F(PreviewPaneTest, AClipPlaysPausesAndStopsAndMovesByItsGrip) {
    const std::string clip = scratch / "clip.avi";
    QString error;
    ASSERT_TRUE(tess::testing::RunPipeline(
        QString("videotestsrc num-buffers=250 ! video/x-raw,width=64,height=48,framerate=25/1 ! "
                "jpegenc ! avimux ! filesink location=\"%1\"")
            .arg(QString::fromStdString(clip)),
        &error))
        << error.toStdString();
    QString length;
    ShownHost shown;
    QObject::connect(pane, &PreviewPane::lengthText, [&](const QString& text) { length = text; });
    QObject::connect(pane, &PreviewPane::shownHost, [&](const ShownHost& host) { shown = host; });
    Add(Slide(clip));
    Select(0);
    ASSERT_EQ(Area().CurrentHostKind(), kindMediaPlayer);
    // 250 frames at 25 per second: the decoder tells the length before the first frame.
    EXPECT_EQ(length, "10 seconds");
    EXPECT_EQ(shown.kind, kindMediaPlayer);
    EXPECT_NEAR(shown.length, 10.0, 0.1);
    auto* video = dynamic_cast<render::VideoHost*>(Area().Hosts().Current());
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(tess::testing::WaitFor([&] { return video->FramesReceived() > 2; }, 5));

    pane->PauseClip();
    EXPECT_TRUE(video->Paused());
    QTest::qWait(300);
    const int held = video->FramesReceived();
    QTest::qWait(300);
    // Paused: at most one more frame arrives in 300 ms.
    EXPECT_LE(video->FramesReceived(), held + 1);  // a frame already in the pipe may arrive
    pane->PlayClip();
    EXPECT_FALSE(video->Paused());
    EXPECT_TRUE(tess::testing::WaitFor([&] { return video->FramesReceived() > held + 3; }, 5));

    // Stop: the clip from its beginning, held there.
    pane->StopClip();
    // The current host is looked up again rather than reusing the earlier pointer, because after
    // Stop it may no longer be the current host.
    video = dynamic_cast<render::VideoHost*>(Area().Hosts().Current());
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->Paused());
    EXPECT_LE(video->FramesReceived(), 3);

    // Clips take no mouse: the grip at their top left moves them.
    ManipulationLayer& layer = pane->Simulated().Layer();
    const QRect grip = layer.GripRect();
    ASSERT_FALSE(grip.isEmpty());
    // The 64x48 clip is centred at ((640-64)/2, (480-48)/2) = (288,216).
    EXPECT_EQ(grip.topLeft(), QPoint(288, 216));
    // A drag starting on the clip body, not the grip, writes nothing.
    QTest::mousePress(&layer, Qt::LeftButton, {}, layer.HostRect().center());
    QTest::mouseRelease(&layer, Qt::LeftButton, {}, layer.HostRect().center() + QPoint(9, 9));
    EXPECT_EQ(Row(0)[kSlideX], "");
    QTest::mousePress(&layer, Qt::LeftButton, {}, grip.center());
    QTest::mouseMove(&layer, grip.center() - QPoint(100, 100));
    QTest::mouseRelease(&layer, Qt::LeftButton, {}, grip.center() - QPoint(100, 100));
    // Dragging the grip by (-100,-100) puts the top left at (188,116), written as pixels × 15.
    EXPECT_EQ(Row(0)[kSlideX], std::to_string(188 * 15));
    EXPECT_EQ(Row(0)[kSlideY], std::to_string(116 * 15));
}

}  // namespace
}  // namespace tess::maker
