// The slide area puts a slide together: background, picture host sized and placed, a shaped
// front caption that leaves the slide visible around its letters, a transition caught in the
// middle and the whole new slide after it. Screenshots go to $TESS_SCREENSHOT_DIR when set.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "common/records.h"
#include "player/render/hosts/video_host.h"
#include "player/render/slide_area/slide_area.h"
#include "tests/support/media_fixtures.h"

namespace tess::render {
namespace {

using testing::OffscreenApp;
using testing::WaitFor;

// Builds a minimal slide row: number 1, picture p.png, both background colours the same, and the
// transition's name in kSlideExtraValue0. Colours are decimal strings with red in the low byte:
// "255" shows red and "16711680" blue.
SlideRow Slide(const char* backColour, const char* transition) {
    SlideRow slide{};
    slide[kSlideNumber] = "1";
    slide[kSlideName] = "p.png";
    slide[kSlideBackColor] = backColour;
    slide[kSlideBackColor2] = backColour;  // two equal colours: a plain background
    slide[kSlideExtraValue0] = transition;
    return slide;
}

class SlideAreaTest : public ::testing::Test {
  protected:
    // Each test starts with a 400 x 300 area and a blue 100 x 50 picture, saved as both PNG and
    // BMP in the temporary folder.
    void SetUp() override {
        OffscreenApp();
        SlideAreaOptions options;
        options.screen = {400, 300};
        MakeArea(options);
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.save(dir_.filePath("p.png"));
        picture.save(dir_.filePath("p.bmp"));
    }
    std::string Path(const char* name) { return dir_.filePath(name).toStdString(); }
    // A new window and slide area, 400 x 300 pixels, with `options` and a fixed random number.
    void MakeArea(SlideAreaOptions options) {
        // Replacing the window deletes the old one and, as its Qt child, the old area, so area_ is
        // set anew below before anything uses it.
        window_ = std::make_unique<QWidget>();
        window_->resize(400, 300);
        // A fixed 0.5 makes any effect that draws a random value run the same way each time.
        options.random = [] { return 0.5; };
        area_ = new SlideArea(window_.get(), std::move(options));
        window_->show();
    }
    // Hosts hide first, then properties are set, media is loaded only when a path is given, and
    // the transition plays last; skip defaults to true so tests can check the result at once.
    void Show(const SlideRow& slide, const std::string& media = {}, bool skip = true) {
        area_->HideAllHosts(false);
        area_->SetupProperties(slide, "");
        if (!media.empty())
            area_->LoadHost(slide, media, true, false);
        area_->PlayTransition(skip);
    }

    QTemporaryDir dir_;
    std::unique_ptr<QWidget> window_;
    SlideArea* area_ = nullptr;
};

// The picture keeps its 100 x 50 size, centred at x 150 to 249 and y 125 to 174, so x 149 is red
// background and x 151 is picture.
TEST_F(SlideAreaTest, PictureAtNaturalSizeCentredOnThePlainBackground) {
    SlideRow slide = Slide("255", "");  // red
    area_->HideAllHosts(false);
    area_->SetupProperties(slide, "");
    ASSERT_EQ(area_->LoadHost(slide, Path("p.bmp"), true, false), HostLoad::StillPicture);
    area_->PlayTransition(false);
    EXPECT_EQ(area_->CurrentHostKind(), kindPicture);
    const QImage shot = area_->grab().toImage();
    testing::KeepScreenshot(shot, "natural-centred");
    EXPECT_EQ(shot.pixelColor(200, 150), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(149, 150), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(151, 150), QColor(Qt::blue));
}

TEST_F(SlideAreaTest, UnknownFileShowsTheLabelAndFails) {
    SlideRow slide = Slide("0", "");
    area_->SetupProperties(slide, "");
    // A web page has no host that can show it: the load fails, the label gives the reason and no
    // host kind is current.
    EXPECT_EQ(area_->LoadHost(slide, Path("nothing.htm"), true, false), HostLoad::Failed);
    EXPECT_TRUE(area_->NotAvailableLabel()->isVisibleTo(area_));
    EXPECT_TRUE(area_->NotAvailableLabel()->text().contains(
        "Preview is not available: The file format is unrecognized."));
    EXPECT_EQ(area_->CurrentHostKind(), kindNone);
}

TEST_F(SlideAreaTest, ShapedFrontCaptionLeavesTheSlideVisibleAroundItsLetters) {
    SlideRow slide = Slide("255", "");
    slide[kSlideMessage] = "HELLO";
    slide[kSlideFontSize] = "28";
    slide[kSlideFontColor] = "65280";                          // green letters
    // With fontOwnWindow and no background the caption is shaped; counting inside its box, the red
    // slide pixels must outnumber the green letters.
    slide[kSlideFontEffects] = std::to_string(fontOwnWindow);  // in front, no background
    area_->SetupProperties(slide, "");
    area_->PlayTransition(true);
    QWidget* caption = area_->FrontCaption();
    ASSERT_TRUE(caption->isVisibleTo(area_));
    const QImage shot = area_->grab().toImage();
    testing::KeepScreenshot(shot, "shaped-caption");
    const QRect box = caption->geometry();
    const int green = testing::CountPixels(shot, box, Qt::green);
    const int red = testing::CountPixels(shot, box, Qt::red);
    EXPECT_GT(green, 20) << "the letters are drawn";
    EXPECT_GT(red, green) << "the slide shows between the letters";
}

// Real time runs here: after 0.2 s, a column sampled every 5 pixels must show both the red old
// slide and the blue new one, then within 3 s only blue.
TEST_F(SlideAreaTest, CoverTransitionIsHalfWayThenTheWholeNewSlide) {
    SlideRow first = Slide("255", "");
    area_->SetupProperties(first, "");
    area_->PlayTransition(true);
    SlideRow second = Slide("16711680", "Wipe down");  // blue background
    area_->HideAllHosts(false);
    // HideAllHosts(false) keeps a picture of the shown slide as OldSlide, for the transition to
    // start from.
    EXPECT_FALSE(area_->OldSlide().isNull());
    area_->SetupProperties(second, "");
    area_->PlayTransition(false);
    ASSERT_TRUE(area_->TransitionRunning());
    WaitFor([] { return false; }, 0.2);
    QImage middle = window_->grab().toImage();
    testing::KeepScreenshot(middle, "transition-middle");
    int oldPixels = 0;
    int newPixels = 0;
    for (int y = 0; y < 300; y += 5) {
        oldPixels += middle.pixelColor(200, y) == QColor(Qt::red);
        newPixels += middle.pixelColor(200, y) == QColor(Qt::blue);
    }
    EXPECT_GT(oldPixels, 0);
    EXPECT_GT(newPixels, 0);
    EXPECT_TRUE(WaitFor([&] { return !area_->TransitionRunning(); }, 3.0));
    const QImage after = window_->grab().toImage();
    testing::KeepScreenshot(after, "transition-after");
    EXPECT_EQ(after.pixelColor(200, 10), QColor(Qt::blue));
    EXPECT_EQ(after.pixelColor(200, 290), QColor(Qt::blue));
}

TEST_F(SlideAreaTest, CustomSizesAreTwipsAtTheScreensResolution) {
    // 1440 twips are an inch: 96 pixels at 96 dots an inch (slide_area_hidpi_test: 192).
    ASSERT_EQ(area_->logicalDpiX(), 96);
    // At 15 twips a pixel, 1440 x 720 twips become 96 x 48 pixels and the position 150, 300
    // becomes (10, 20).
    EXPECT_DOUBLE_EQ(area_->TwipsPerPixel(), 15.0);
    SlideRow slide = Slide("255", "");
    slide[kSlideSizeSetting] = "0";
    slide[kSlideWidth] = "1440";
    slide[kSlideHeight] = "720";
    slide[kSlideX] = "150";
    slide[kSlideY] = "300";
    Show(slide, Path("p.bmp"));
    EXPECT_EQ(area_->Hosts().Current()->Widget()->geometry(), QRect(10, 20, 96, 48));
}

TEST_F(SlideAreaTest, TiledPicturesInThePreviewAreScaledToTheScreensShare) {
    // The small window shows a quarter of the 1600 x 1200 screen: 25 x 13 tiles of a 100 x 50
    // picture, 16 across its 400 pixels where full-size tiles would be 4.
    SlideAreaOptions options;
    options.previewMode = true;
    options.screen = {1600, 1200};
    MakeArea(options);
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // With a yellow right half, every tile yields one separate blue run along row 5, so the runs
    // count the tiles across.
    QPainter(&picture).fillRect(50, 0, 50, 50, Qt::yellow);
    picture.save(dir_.filePath("halves.bmp"));
    SlideRow slide = Slide("255", "");
    slide[kSlideSizeSetting] = std::to_string(sizeTile);
    Show(slide, Path("halves.bmp"));
    const QImage shot = area_->grab().toImage();
    testing::KeepScreenshot(shot, "preview-tiles");
    int blueRuns = 0;
    for (int x = 0; x < shot.width(); ++x) {
        const bool blue = shot.pixelColor(x, 5) == QColor(Qt::blue);
        blueRuns += blue && (x == 0 || shot.pixelColor(x - 1, 5) != QColor(Qt::blue));
    }
    EXPECT_EQ(blueRuns, 16);
}

TEST_F(SlideAreaTest, BackgroundPicturesAreReadByTheirContent) {
    // Named as the user's files are; the picture reader decides by the bytes.
    QImage green(32, 32, QImage::Format_RGB32);
    green.fill(Qt::green);
    green.save(dir_.filePath("b.ico"), "ico");
    QByteArray cursor = testing::ReadAll(dir_.filePath("b.ico"));
    // In the icon header the word at byte 2 is the type, 1 for an icon and 2 for a cursor, so this
    // turns the icon into a cursor file.
    cursor[2] = 2;
    testing::WriteAll(dir_.filePath("b.cur"), cursor);
    // BMP content saved under the .dib name.
    green.save(dir_.filePath("b.dib"), "bmp");
    testing::WriteAll(dir_.filePath("b.wmf"), testing::MakeWmf(40, 20));
    struct Case {
        const char* name;
        QColor middle;
    } cases[] = {
        {"b.ico", Qt::green}, {"b.cur", Qt::green}, {"b.dib", Qt::green}, {"b.wmf", Qt::red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlideRow slide = Slide("0", "");
        slide[kSlideBackPicture] = c.name;
        slide[kSlideBackPictureSize] = "3";  // stretched over the area
        area_->HideAllHosts(false);
        area_->SetupProperties(slide, Path(c.name));
        area_->PlayTransition(true);
        const QImage shot = area_->grab().toImage();
        EXPECT_EQ(shot.pixelColor(200, 150), c.middle);
    }
}

TEST_F(SlideAreaTest, AnUnchangedGradientIsPaintedAgainAfterAResize) {
    SlideRow slide = Slide("255", "");
    slide[kSlideBackColor2] = "16711680";  // red to blue
    slide[kSlideShape] = "1";
    Show(slide);
    const QColor before = area_->grab().toImage().pixelColor(200, 150);
    ASSERT_NE(before, QColor(Qt::black));
    // The slide is the same as before, so only the new 320 x 240 size calls for the gradient to be
    // painted again; black in the middle or corner would mean it was not.
    window_->resize(320, 240);
    area_->setGeometry(window_->rect());
    Show(slide);
    const QImage shot = area_->grab().toImage();
    testing::KeepScreenshot(shot, "gradient-after-resize");
    EXPECT_NE(shot.pixelColor(160, 120), QColor(Qt::black));
    EXPECT_NE(shot.pixelColor(5, 5), QColor(Qt::black));
}

TEST_F(SlideAreaTest, CaptionScrollsAtItsRateWithoutRoundingDrift) {
    // Rate 1 is 50 twips a tick: 30 ticks at 15 twips a pixel are 100 pixels, not 30 x 3;
    // rate 2 in 15 ticks the same, not 15 x 7.
    for (int rate : {1, 2}) {
        SCOPED_TRACE(rate);
        SlideRow slide = Slide("255", "");
        slide[kSlideMessage] = "HI";
        slide[kSlideFontEffects] = std::to_string(fontOwnWindow);
        slide[kSlideMarquee] = std::to_string(marqueeRight + rate);
        slide[kSlideCaptionPositionX] = "0";
        Show(slide);
        // The caption starts at x position 0; each ScrollCaption call is one tick of the marquee,
        // whose rate 1 or 2 is added to marqueeRight.
        const int start = area_->FrontCaption()->x();
        for (int tick = 0; tick < 30 / rate; ++tick)
            area_->ScrollCaption();
        EXPECT_EQ(area_->FrontCaption()->x() - start, 100);
    }
}

TEST_F(SlideAreaTest, ASecondTransitionRequestSkipsTheRunningOneInsteadOfRestartingIt) {
    // The test's own clock replaces real time, so time moves only where the test sets it.
    double now = 0;
    SlideAreaOptions options;
    options.screen = {400, 300};
    options.clock = [&now] { return now; };
    MakeArea(options);
    Show(Slide("255", ""));
    SlideRow next = Slide("16711680", "Wipe down");
    area_->HideAllHosts(false);
    area_->SetupProperties(next, "");
    area_->PlayTransition(false);
    ASSERT_TRUE(area_->TransitionRunning());
    now = 0.3;
    area_->PlayTransition(false);  // ignored: the effect goes on from where it is
    // At 0.55 the wipe begun at 0 is past the half second by which every effect ends; had it begun
    // again at 0.3 it would still be running.
    now = 0.55;
    EXPECT_TRUE(WaitFor([&] { return !area_->TransitionRunning(); }, 1.0))
        << "the effect was started again";

    area_->HideAllHosts(false);
    area_->SetupProperties(Slide("255", "Wipe down"), "");
    // The clock now stands still at 1.0, so only the skip can end this wipe; the bottom row then
    // shows the new red slide.
    now = 1.0;
    area_->PlayTransition(false);
    ASSERT_TRUE(area_->TransitionRunning());
    area_->PlayTransition(true);  // a skip ends it at its next frame
    EXPECT_TRUE(WaitFor([&] { return !area_->TransitionRunning(); }, 1.0));
    EXPECT_EQ(window_->grab().toImage().pixelColor(200, 290), QColor(Qt::red));
}

TEST_F(SlideAreaTest, AClipUnderACoverTransitionIsNeverBlack) {
    // A green clip on a red slide: the cover's new slide shows the clip's first frame, or the
    // background while it has none; never the black of a frame not yet come.
    SetDecoderProgram(TESS_BIN_DIR "/tessdecode");
    double now = 0;
    SlideAreaOptions options;
    options.screen = {400, 300};
    options.components.loadMediaPlayer = true;
    options.clock = [&now] { return now; };
    MakeArea(options);
    const QString clip = dir_.filePath("green.avi");
    // The pipeline writes 50 frames of solid green, 64 x 48 at 25 frames a second, JPEG-coded in
    // an AVI file.
    ASSERT_TRUE(testing::RunPipeline(
        "videotestsrc num-buffers=50 pattern=solid-color foreground-color=0xff00ff00 ! "
        "video/x-raw,width=64,height=48,framerate=25/1 ! jpegenc ! avimux ! filesink location=" +
        clip));
    // A black slide first, so the cover starts from a known old slide.
    Show(Slide("0", ""));
    SlideRow slide = Slide("255", "Wipe down");
    slide[kSlideName] = "green.avi";
    area_->HideAllHosts(false);
    area_->SetupProperties(slide, "");
    ASSERT_EQ(area_->LoadHost(slide, clip.toStdString(), true, false), HostLoad::Shown);
    area_->PlayTransition(false);
    ASSERT_TRUE(area_->TransitionRunning());
    now = 10;  // the end frame: the new slide as the transition pictured it
    // RunningTransition gives a const pointer; the const_cast lets the test draw the end frame
    // itself.
    QImage end = const_cast<TransitionPlayer*>(area_->RunningTransition())->RenderFrame();
    testing::KeepScreenshot(end, "clip-under-cover");
    const QColor middle = end.pixelColor(200, 150);
    // Red is the slide's background while the clip has no frame; a green channel above 200 is the
    // clip's own frame.
    EXPECT_TRUE(middle == QColor(Qt::red) || middle.green() > 200) << middle.name().toStdString();
    area_->HideAllHosts(true);
}

TEST_F(SlideAreaTest, AClipHostThatFailsLeavesTheSlideForThisShowingOnly) {
    SetDecoderProgram(TESS_BIN_DIR "/tessdecode");
    SlideAreaOptions options;
    options.screen = {400, 300};
    options.components.loadMediaPlayer = true;
    MakeArea(options);
    // 4096 bytes of 0x47 are not a clip the decoder can read; the load reports NotShown without
    // the label, unlike the web page below.
    testing::WriteAll(dir_.filePath("noise.avi"), QByteArray(4096, '\x47'));
    SlideRow slide = Slide("255", "");
    area_->SetupProperties(slide, "");
    EXPECT_EQ(area_->LoadHost(slide, Path("noise.avi"), true, false), HostLoad::NotShown);
    EXPECT_FALSE(area_->NotAvailableLabel()->isVisibleTo(area_));
    EXPECT_EQ(area_->CurrentHostKind(), kindNone);
    // Nothing can show a web page: that slide failed for good.
    EXPECT_EQ(area_->LoadHost(slide, Path("nothing.htm"), true, false), HostLoad::Failed);
}

TEST_F(SlideAreaTest, TheOldSlideStaysOnTheWindowWhileTheNextIsPrepared) {
    Show(Slide("255", ""));
    area_->HideAllHosts(false);
    // Hiding all hosts without ending the show hides the area itself, yet the window still shows
    // the red slide while the next one is prepared.
    EXPECT_FALSE(area_->isVisible());
    EXPECT_EQ(window_->grab().toImage().pixelColor(200, 150), QColor(Qt::red));
    area_->SetupProperties(Slide("16711680", ""), "");
    area_->PlayTransition(true);
    EXPECT_EQ(window_->grab().toImage().pixelColor(200, 150), QColor(Qt::blue));
    area_->HideSlideArea();
    // HideSlideArea alone leaves the last slide's picture on the window.
    EXPECT_EQ(window_->grab().toImage().pixelColor(200, 150), QColor(Qt::blue));
    area_->HideAllHosts(true);
    EXPECT_NE(window_->grab().toImage().pixelColor(200, 150), QColor(Qt::blue))
        << "a show that ends keeps no picture";
}

}  // namespace
}  // namespace tess::render
