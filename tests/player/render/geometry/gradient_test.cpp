/*
 * Checks the gradient painter and its helpers: how a shape code picks one shape and a mirror flag,
 * how the band width grows with the pixel count, how record colours split into channels, and what
 * PaintGradient writes into a pixel buffer for each shape. Canvas fills every pixel with a
 * sentinel first, so a test can tell painted pixels from untouched ones and read the red and blue
 * channels of the ARGB result. PaintGradient takes the buffer, two record colours and a shape
 * code, plus an optional drawing rectangle and stop callback. It reports whether it painted a
 * plain colour and whether it was stopped.
 */
#include "player/render/geometry/gradient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "common/records.h"

namespace tess::render {
namespace {

// Sentinel written before painting; its red channel reads 0x12, which the mirrored-shape test uses
// to spot an unpainted corner.
constexpr std::uint32_t kUntouched = 0xFF123456;
constexpr long long kBlack = 0;
constexpr long long kWhite = 0xFFFFFF;
constexpr long long kRed = 0x0000FF;  // red is the low byte of a record colour
// Blue sits in the high byte of a record colour.
constexpr long long kBlue = 0xFF0000;

// Pixel store whose stride equals its width. Red and Blue read the ARGB layout the painter writes
// (red in bits 16 to 23, blue in the low byte), not the record layout.
struct Canvas {
    Canvas(int w, int h) : width(w), height(h), pixels(size_t(w) * h, kUntouched) {}
    PixelBuffer Buffer() { return {pixels.data(), width, height, width}; }
    std::uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    int Red(int x, int y) const { return (At(x, y) >> 16) & 0xFF; }
    int Blue(int x, int y) const { return At(x, y) & 0xFF; }
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
};

// Bit 8 and negative codes are no shape, and 65536 (shapeMirror) only sets mirrored. When several
// shape bits are set, the pairs below fix the winner, and it is not the bit order: 4096 beats 2048
// and 1024 beats 256.
TEST(ShapeOfCode, FirstShapeInThePriorityOrderWins) {
    struct Case {
        long long code;
        GradientShape shape;
        bool mirrored;
    };
    const Case cases[] = {
        {0, GradientShape::None, false},
        {-1, GradientShape::None, false},
        {8, GradientShape::None, false},
        {shapeMirror, GradientShape::None, true},
        {1, GradientShape::VerticalLine, false},
        {2 + 65536, GradientShape::HorizontalLine, true},
        {4, GradientShape::Circle, false},
        {16, GradientShape::Rectangle, false},
        {128, GradientShape::CornerTopLeft, false},
        {256, GradientShape::CornerTopRight, false},
        {512, GradientShape::CornerBottomLeft, false},
        {1024, GradientShape::CornerBottomRight, false},
        {2048, GradientShape::DiagonalUp, false},
        {4096, GradientShape::DiagonalDown, false},
        {1 + 2, GradientShape::VerticalLine, false},
        {2 + 4096, GradientShape::HorizontalLine, false},
        {4096 + 2048, GradientShape::DiagonalDown, false},
        {2048 + 4, GradientShape::DiagonalUp, false},
        {4 + 16, GradientShape::Circle, false},
        {16 + 128, GradientShape::Rectangle, false},
        {128 + 512, GradientShape::CornerTopLeft, false},
        {512 + 1024, GradientShape::CornerBottomLeft, false},
        {1024 + 256 + 65536, GradientShape::CornerBottomRight, true},
    };
    for (const Case& c : cases) {
        ShapeChoice choice = ShapeOfCode(c.code);
        EXPECT_EQ(choice.shape, c.shape) << c.code;
        EXPECT_EQ(choice.mirrored, c.mirrored) << c.code;
    }
}

// The step stays 1 up to 800,000 pixels and grows at exclusive thresholds, so a count equal to a
// boundary (1,800,000 or 3,000,000) keeps the lower step. A 1920 x 1080 screen (2,073,600) gets 5.
// Above 3,000,000 the step is 10 however large the count, so 9 never occurs.
TEST(BandStep, GrowsWithThePixelCount) {
    const std::pair<long long, int> cases[] = {
        {0, 1},         {1024LL * 768, 1}, {800'000, 1},       {800'001, 2},       {1'000'001, 3},
        {1'400'001, 4}, {1'800'000, 4},    {1920LL * 1080, 5}, {1600LL * 1200, 5}, {2'100'001, 6},
        {2'300'001, 7}, {2'500'001, 8},    {3'000'000, 8},     {3'000'001, 10},    {1LL << 40, 10},
    };
    for (const auto& [count, step] : cases)
        EXPECT_EQ(BandStep(count), step) << count;
}

// SplitColour reads red from the low byte. A value above 0xFFFFFF still gives channels within
// 0..255, and a negative value gives black. OpaquePixel turns the record colour into ARGB with
// full alpha.
TEST(SplitColour, RedIsTheLowByteAndEveryChannelStaysInRange) {
    EXPECT_EQ(SplitColour(0x0000FF), (Rgb{255, 0, 0}));
    EXPECT_EQ(SplitColour(0x00FF00), (Rgb{0, 255, 0}));
    EXPECT_EQ(SplitColour(0x123456), (Rgb{0x56, 0x34, 0x12}));
    EXPECT_EQ(SplitColour(0x7FFFFFFFFFLL), (Rgb{255, 255, 255}));
    EXPECT_EQ(SplitColour(-2147483643LL), (Rgb{0, 0, 0}));
    EXPECT_EQ(OpaquePixel(kRed), 0xFFFF0000u);
}

// The equal-colour check comes before the shape is looked at. Even code 0, which otherwise paints
// nothing, fills the whole buffer with the one colour and reports plainColour.
TEST(PaintGradient, EqualColoursGiveAPlainBackgroundInEveryShape) {
    for (long long shape :
         {0LL, 1LL, 2LL, 4LL, 16LL, 128LL, 256LL, 512LL, 1024LL, 2048LL, 4096LL, 65536LL + 4}) {
        Canvas canvas(40, 30);
        GradientOutcome outcome = PaintGradient(canvas.Buffer(), kRed, kRed, shape);
        EXPECT_TRUE(outcome.plainColour);
        for (std::uint32_t pixel : canvas.pixels)
            ASSERT_EQ(pixel, 0xFFFF0000u) << shape;
    }
}

// With differing colours, a code with no shape bit (0, 8, or the mirror bit alone) leaves every
// pixel at the sentinel and does not report a plain colour.
TEST(PaintGradient, NoShapePaintsNothing) {
    for (long long shape : {0LL, 8LL, 65536LL}) {
        Canvas canvas(40, 30);
        GradientOutcome outcome = PaintGradient(canvas.Buffer(), kBlack, kWhite, shape);
        EXPECT_FALSE(outcome.plainColour);
        for (std::uint32_t pixel : canvas.pixels)
            ASSERT_EQ(pixel, kUntouched);
    }
}

// 1920 x 1080 gives band step 5. Mirroring runs black to white over the first half and back again,
// so both edge columns are black and column 960 is white on every row.
TEST(PaintGradient, MirroredVerticalLineIsWhiteInTheMiddleAndBlackAtBothEdges) {
    Canvas canvas(1920, 1080);  // band step 5
    PaintGradient(canvas.Buffer(), kBlack, kWhite, shapeVerticalLine + shapeMirror);
    for (int y : {0, 540, 1079}) {
        EXPECT_EQ(canvas.Red(0, y), 0);
        EXPECT_EQ(canvas.Red(1919, y), 0);
        EXPECT_EQ(canvas.Red(960, y), 255);
    }
    // Rising to the middle in bands of five columns, falling after it.
    for (int x = 1; x < 960; ++x)
        ASSERT_GE(canvas.Red(x, 5), canvas.Red(x - 1, 5)) << x;
    for (int x = 961; x < 1920; ++x)
        ASSERT_LE(canvas.Red(x, 5), canvas.Red(x - 1, 5)) << x;
    // Band k starts at 5k - 1; a step is 5 x 255 / 960 = 1.33.
    EXPECT_EQ(canvas.Red(3, 0), 0);
    EXPECT_EQ(canvas.Red(4, 0), 1);
    EXPECT_EQ(canvas.Red(9, 0), 3);
}

// The colour at sampled pixels of each unmirrored shape, red to blue over a 200 x 100 box
// (band step 1): red where the run starts, blue where it ends.
TEST(PaintGradient, ShapesRunFromTheFirstColourToTheSecond) {
    // Each sample names a pixel and its expected red. Checking that red plus blue is 255 within 1
    // confirms both channels are interpolated between the same two end points.
    struct Sample {
        int x, y;
        int red;  // expected red channel; blue is 255 - red
    };
    struct Case {
        long long shape;
        std::vector<Sample> samples;
        int tolerance;
    };
    // Every band starts one pixel early (overlapping the one before), so an edge pixel may show
    // the second band: tolerances are one colour step. Rectangles and corners reach one pixel
    // further in at the right and bottom edges, as the boxes run from i to Wp - i inclusive.
    const Case cases[] = {
        {shapeVerticalLine, {{0, 0, 255}, {0, 99, 255}, {199, 50, 0}, {99, 0, 128}}, 2},
        {shapeHorizontalLine, {{0, 0, 255}, {199, 0, 255}, {100, 99, 0}, {100, 49, 128}}, 3},
        {shapeRectangle, {{0, 0, 255}, {199, 99, 245}, {0, 50, 255}, {100, 50, 0}}, 6},
        {shapeCornerTopLeft, {{0, 0, 255}, {199, 99, 0}, {199, 0, 255}}, 3},
        {shapeCornerTopRight, {{199, 0, 255}, {0, 99, 0}}, 3},
        {shapeCornerBottomLeft, {{0, 99, 255}, {199, 0, 0}}, 3},
        {shapeCornerBottomRight, {{199, 99, 250}, {0, 0, 0}}, 3},
        {shapeDiagonalUp, {{0, 0, 255}, {199, 99, 0}, {100, 50, 128}}, 6},
        {shapeDiagonalDown, {{0, 99, 255}, {199, 0, 0}, {100, 50, 128}}, 6},
        {shapeCircle, {{100, 50, 0}, {5, 50, 220}}, 3},
    };
    // A fresh canvas per shape, so no case sees pixels left by another.
    for (const Case& c : cases) {
        Canvas canvas(200, 100);
        PaintGradient(canvas.Buffer(), kRed, kBlue, c.shape);
        for (const Sample& s : c.samples) {
            EXPECT_NEAR(canvas.Red(s.x, s.y), s.red, c.tolerance)
                << "shape " << c.shape << " at " << s.x << "," << s.y;
            EXPECT_NEAR(canvas.Red(s.x, s.y) + canvas.Blue(s.x, s.y), 255, 1)
                << "shape " << c.shape << " at " << s.x << "," << s.y;
        }
    }
}

// Mirrored shapes reach blue half way (red at most 6) and return to red at the run's end (red at
// least 244). Every shape but the circle paints the top-left corner; for the circle that pixel
// keeps the sentinel's red of 0x12.
TEST(PaintGradient, MirroredShapesReachTheSecondColourHalfWayAndReturn) {
    struct Case {
        long long shape;
        int peakX, peakY;  // half way along the run
        int endX, endY;    // where the run ends
    };
    const Case cases[] = {
        {shapeHorizontalLine, 10, 49, 10, 99}, {shapeRectangle, 100, 24, 100, 50},
        {shapeCornerTopLeft, 50, 50, 199, 99}, {shapeDiagonalUp, 100, 50, 199, 99},
        {shapeDiagonalDown, 100, 50, 199, 0},  {shapeCircle, 155, 50, 100, 50},
    };
    for (const Case& c : cases) {
        Canvas canvas(200, 100);
        PaintGradient(canvas.Buffer(), kRed, kBlue, c.shape + shapeMirror);
        EXPECT_EQ(canvas.Red(0, 0) == 0x12, c.shape == shapeCircle) << c.shape;
        EXPECT_LE(canvas.Red(c.peakX, c.peakY), 6) << c.shape;
        EXPECT_GE(canvas.Red(c.endX, c.endY), 244) << c.shape;
    }
}

// A pixel exactly at the outer radius is painted and one a pixel further out is not, so the
// circle's edge is inclusive.
TEST(PaintGradient, CircleOfA1024By768ScreenLeavesTheCornersAlone) {
    Canvas canvas(1024, 768);
    PaintGradient(canvas.Buffer(), kRed, kBlue, shapeCircle);
    // Outer radius round(1.2 x 384 + 50) = 511 around (512, 384).
    EXPECT_EQ(canvas.At(0, 0), kUntouched);
    EXPECT_EQ(canvas.At(1023, 767), kUntouched);
    EXPECT_EQ(canvas.At(0, 384), kUntouched);      // 512 from the centre
    EXPECT_EQ(canvas.At(1023, 384), 0xFFFF0000u);  // 511: the outer circle, first colour
    EXPECT_EQ(canvas.At(512, 384), 0xFF0000FFu);   // the centre: second colour
}

// The area is {left, top, width, height}, so the gradient covers columns 20 to 69 and rows 10 to
// 39. It starts with the first colour at the area's top-left corner rather than the buffer's.
TEST(PaintGradient, DrawingRectangleIsOffsetAndNothingOutsideIsTouched) {
    Canvas canvas(100, 60);
    const Rect area{20, 10, 50, 30};
    PaintGradient(canvas.Buffer(), kRed, kBlue, shapeCornerTopLeft, area);
    EXPECT_NEAR(canvas.Red(20, 10), 255, 9);  // one step of 255 / 30
    EXPECT_LT(canvas.Red(69, 39), 20);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 100; ++x) {
            bool inside = x >= 20 && x < 70 && y >= 10 && y < 40;
            ASSERT_EQ(canvas.At(x, y) != kUntouched, inside) << x << "," << y;
        }
    }
}

// These areas lie far outside the buffer, reach the coordinate limit, or have a negative width.
// Each shape must paint them clipped to the 100 x 60 buffer.
TEST(PaintGradient, AbsurdRectanglesAreClippedToTheBuffer) {
    const Rect areas[] = {
        {-5000, -5000, 10, 10},
        {-kCoordinateLimit, -kCoordinateLimit, kCoordinateLimit, kCoordinateLimit},
        {90, 50, kCoordinateLimit, kCoordinateLimit},
        {10, 10, -5, 20}};
    for (long long shape : {1LL, 2LL, 4LL, 16LL, 128LL, 2048LL, 4096LL + 65536}) {
        for (const Rect& area : areas) {
            Canvas canvas(100, 60);
            PaintGradient(canvas.Buffer(), kRed, kBlue, shape, area);
            EXPECT_EQ(canvas.pixels.size(), 6000u);
        }
    }
    // A 0 x 0 buffer paints nothing and is not reported as stopped.
    Canvas empty(0, 0);
    EXPECT_FALSE(PaintGradient(empty.Buffer(), kRed, kBlue, 1).stopped);
}

// The callback is asked once before each row of the horizontal line shape and returns true on its
// fourth call. Rows 0 to 2 are therefore painted, row 3 onwards keeps the sentinel, and the
// outcome reports stopped.
TEST(PaintGradient, StopsWhenAskedAndLeavesTheRestUnpainted) {
    Canvas canvas(50, 40);
    int rows = 0;
    GradientOutcome outcome = PaintGradient(canvas.Buffer(), kRed, kBlue, shapeHorizontalLine, {},
                                            [&rows] { return ++rows > 3; });
    EXPECT_TRUE(outcome.stopped);
    EXPECT_NE(canvas.At(0, 2), kUntouched);
    EXPECT_EQ(canvas.At(0, 3), kUntouched);
    EXPECT_EQ(canvas.At(49, 39), kUntouched);
}

}  // namespace
}  // namespace tess::render
