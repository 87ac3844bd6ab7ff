/*
 * Checks the background painters by sampling single pixels. PaintGradient fills a bare image.
 * SetupBackground turns a six-field row into a plan, which PaintBackground carries out with a
 * BackgroundMemory shared between calls. PositionBackGround lays a picture over an area, tiled or
 * stretched, with an optional preview scale. DrawHostPicture keeps its drawing inside a host
 * rectangle. Pictures come from Pattern, so an exact match names the pixel it came from.
 */
#include "player/render/paint/background_image.h"

#include <gtest/gtest.h>

#include "common/records.h"
#include "player/render/paint/gradient_image.h"
#include "tests/support/offscreen_gui.h"

namespace tess::render {
namespace {

// A picture whose every pixel is different, so that a sampled pixel tells where it came from.
QImage Pattern(int width, int height) {
    // Red follows x and green follows y, each scaled to 0–255 over the size, and blue is (x + y)
    // mod 256; for a 100-pixel width, x = 99 gives red 252.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
    return image;
}

TEST(PaintGradient, ConvertsTheImageAndPaintsTheShape) {
    QImage image(200, 100, QImage::Format_RGB888);
    image.fill(Qt::green);
    // The expected pixels put red in the low byte of a colour value: 0x0000FF shows at the
    // top-left as red and 0xFF0000 at the bottom-right as blue.
    PaintGradient(image, 0x0000FF, 0xFF0000, shapeVerticalLine);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_NEAR(qRed(image.pixel(0, 0)), 255, 2);
    EXPECT_EQ(image.pixel(199, 99), qRgb(0, 0, 255));
    EXPECT_EQ(qGreen(image.pixel(100, 50)), 0);
}

TEST(PaintBackground, PlainColourBecomesTheColourAroundACentredPicture) {
    QImage area(400, 300, QImage::Format_RGB32);
    BackgroundMemory memory;
    BackgroundPlan plain = SetupBackground({"", "", "255", "255", "1", ""}, memory);
    ASSERT_EQ(plain.action, BackgroundAction::Gradient);
    EXPECT_TRUE(PaintBackground(area, plain, {}, memory).plainColour);
    EXPECT_EQ(area.pixel(10, 10), qRgb(255, 0, 0));

    QImage picture = Pattern(100, 50);
    BackgroundPlan centred = SetupBackground({"/p/a.png", "1", "255", "255", "1", ""}, memory);
    ASSERT_EQ(centred.action, BackgroundAction::Picture);
    PaintBackground(area, centred, picture, memory);
    // The 100 x 50 picture sits at ((400 - 100) / 2, (300 - 50) / 2) = (150, 125), so its last
    // pixel lands on (249, 174) and the pixels just past either corner keep the red.
    EXPECT_EQ(area.pixel(150, 125), picture.pixel(0, 0));
    EXPECT_EQ(area.pixel(249, 174), picture.pixel(99, 49));
    EXPECT_EQ(area.pixel(149, 125), qRgb(255, 0, 0));
    EXPECT_EQ(area.pixel(250, 174), qRgb(255, 0, 0));
}

TEST(PositionBackGround, TiledAndStretchedAlsoInPreviewMode) {
    const QImage picture = Pattern(30, 20);
    QImage area(100, 50, QImage::Format_RGB32);
    area.fill(Qt::black);
    {
        QPainter painter(&area);
        PositionBackGround(painter, area.rect(), picture, PictureFit::Tiled);
    }
    // Tiles start at the area's corner: (30, 20) is the first pixel of the second tile across and
    // down, and (95, 45) is 5 pixels into a tile both ways.
    EXPECT_EQ(area.pixel(30, 20), picture.pixel(0, 0));
    EXPECT_EQ(area.pixel(95, 45), picture.pixel(5, 5));  // the last tiles are cut

    // Preview: a 1/10 window of the screen shows tiles of a tenth of the size.
    const PreviewScale preview{{100, 50}, {1000, 500}};
    const QImage big = Pattern(300, 200);
    area.fill(Qt::black);
    {
        QPainter painter(&area);
        PositionBackGround(painter, area.rect(), big, PictureFit::Tiled, &preview);
    }
    // The window is a tenth of the screen, so the 300 x 200 picture becomes smoothly scaled 30 x
    // 20 tiles; (61, 21) is 1 pixel into the third tile across and the second down.
    QImage tile = big.scaled(30, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_EQ(area.pixel(61, 21), tile.pixel(1, 1));

    area.fill(Qt::black);
    {
        QPainter painter(&area);
        PositionBackGround(painter, area.rect(), picture, PictureFit::Stretched);
    }
    // Stretching 30 x 20 onto 100 x 50 maps x 99 to 29 and y 25 to 10, and x 50, y 49 to 15, 19;
    // the tolerance allows for smoothing that blends neighbours.
    EXPECT_NEAR(qRed(area.pixel(99, 25)), qRed(picture.pixel(29, 10)), 10);
    EXPECT_NEAR(qGreen(area.pixel(50, 49)), qGreen(picture.pixel(15, 19)), 10);
}

TEST(DrawHostPicture, NaturalScaledAndTiledInsideTheHostOnly) {
    const QImage picture = Pattern(30, 20);
    QImage target(200, 100, QImage::Format_RGB32);
    const QRect host(10, 5, 90, 60);
    struct Case {
        HostDrawing drawing;
        QPoint at;
        QPoint from;  // the picture pixel expected there
    };
    // Host (10, 5, 90, 60) covers (10, 5) to (99, 64); tiles repeat every 30 x 20 from its corner,
    // so (99, 64), 89 and 59 pixels in, shows picture pixel (29, 19), while (9, 4) and (100, 65)
    // lie just outside it.
    const Case cases[] = {
        {HostDrawing::Natural, {10, 5}, {0, 0}},  {HostDrawing::Natural, {39, 24}, {29, 19}},
        {HostDrawing::Scaled, {10, 5}, {0, 0}},   {HostDrawing::Tiled, {40, 25}, {0, 0}},
        {HostDrawing::Tiled, {99, 64}, {29, 19}},
    };
    for (const Case& c : cases) {
        target.fill(Qt::black);
        QPainter painter(&target);
        DrawHostPicture(painter, host, picture, c.drawing);
        painter.end();
        EXPECT_EQ(target.pixel(c.at), picture.pixel(c.from)) << int(c.drawing);
        EXPECT_EQ(target.pixel(100, 65), qRgb(0, 0, 0)) << int(c.drawing);
        EXPECT_EQ(target.pixel(9, 4), qRgb(0, 0, 0)) << int(c.drawing);
    }
}

}  // namespace
}  // namespace tess::render
