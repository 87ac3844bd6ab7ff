// The slide area on a screen of 192 dots an inch without Qt's scaling: twips are converted at
// the screen's own resolution, so a custom size of an inch is 192 pixels (slide_area_test
// holds the 96 dots an inch case). The screen is set before the application is made.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>

#include "common/records.h"
#include "player/render/slide_area/slide_area.h"
#include "tests/support/media_fixtures.h"

namespace tess::render {
namespace {

const bool kScreenSet = [] {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "192");
    return true;
}();

TEST(SlideAreaHiDpiTest, CustomSizesAreTwipsAtTheScreensResolution) {
    ASSERT_TRUE(kScreenSet);
    testing::OffscreenApp();
    QTemporaryDir dir;
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(dir.filePath("p.bmp"));
    QWidget window;
    window.resize(800, 600);
    SlideAreaOptions options;
    options.screen = {800, 600};
    auto* area = new SlideArea(&window, options);
    window.show();
    ASSERT_EQ(area->logicalDpiX(), 192);
    EXPECT_DOUBLE_EQ(area->TwipsPerPixel(), 7.5);

    SlideRow slide{};
    slide[kSlideNumber] = "1";
    slide[kSlideName] = "p.bmp";
    slide[kSlideSizeSetting] = "0";
    slide[kSlideWidth] = "1440";
    slide[kSlideHeight] = "720";
    slide[kSlideX] = "150";
    slide[kSlideY] = "300";
    area->SetupProperties(slide, "");
    ASSERT_EQ(area->LoadHost(slide, dir.filePath("p.bmp").toStdString(), true, false),
              HostLoad::StillPicture);
    area->PlayTransition(true);
    EXPECT_EQ(area->Hosts().Current()->Widget()->geometry(), QRect(20, 40, 192, 96));
}

}  // namespace
}  // namespace tess::render
