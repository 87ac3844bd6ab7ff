// The slide area puts a slide together: background, picture host sized and placed, a shaped
// front caption that leaves the slide visible around its letters, a transition caught in the
// middle and the whole new slide after it. Screenshots go to $TESS_SCREENSHOT_DIR when set.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "common/records.h"
#include "player/render/slide_area/slide_area.h"
#include "tests/support/media_fixtures.h"

namespace tess::render {
namespace {

using testing::OffscreenApp;
using testing::WaitFor;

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
    void SetUp() override {
        OffscreenApp();
        window_ = std::make_unique<QWidget>();
        window_->resize(400, 300);
        SlideAreaOptions options;
        options.screen = {400, 300};
        options.random = [] { return 0.5; };
        area_ = new SlideArea(window_.get(), options);
        window_->show();
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.save(dir_.filePath("p.png"));
        picture.save(dir_.filePath("p.bmp"));
    }
    std::string Path(const char* name) { return dir_.filePath(name).toStdString(); }

    QTemporaryDir dir_;
    std::unique_ptr<QWidget> window_;
    SlideArea* area_ = nullptr;
};

TEST_F(SlideAreaTest, PictureAtNaturalSizeCentredOnThePlainBackground) {
    SlideRow slide = Slide("255", "");  // red
    area_->HideAllHosts(false);
    area_->SetupProperties(slide, "");
    ASSERT_TRUE(area_->LoadHost(slide, Path("p.bmp"), true, false));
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
    EXPECT_FALSE(area_->LoadHost(slide, Path("nothing.htm"), true, false));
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

TEST_F(SlideAreaTest, CoverTransitionIsHalfWayThenTheWholeNewSlide) {
    SlideRow first = Slide("255", "");
    area_->SetupProperties(first, "");
    area_->PlayTransition(true);
    SlideRow second = Slide("16711680", "Wipe down");  // blue background
    area_->HideAllHosts(false);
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

}  // namespace
}  // namespace tess::render
