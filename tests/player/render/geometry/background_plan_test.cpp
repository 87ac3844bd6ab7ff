/*
 * Tests the background planner and its geometry. SetupBackground builds a background identity
 * string from the fields and compares it with a shared BackgroundMemory. It returns Keep when the
 * identity is unchanged, otherwise Gradient or Picture, together with the parsed colours, shape
 * code, path and fit, so the order of calls changes the result. FadePreview uses the same memory
 * with an option to force a repaint. The remaining helpers place a centred picture, count tiles
 * and scale tiles so a small preview window matches the full screen.
 */
#include "player/render/geometry/background_plan.h"

#include <gtest/gtest.h>

namespace tess::render {
namespace {

BackgroundFields Colours(std::string_view c1, std::string_view c2, std::string_view shape) {
    BackgroundFields fields;
    fields.backColor = c1;
    fields.backColor2 = c2;
    fields.shape = shape;
    return fields;
}

// The colours are fixed at 255, 0 and shape 1, so only the path and the size text differ between
// pictures.
BackgroundFields Picture(std::string_view path, std::string_view size) {
    BackgroundFields fields = Colours("255", "0", "1");
    fields.backPicture = path;
    fields.backPictureSize = size;
    return fields;
}

TEST(SetupBackground, AnUnchangedGradientIsPaintedOnceAndAfterAPictureAgain) {
    struct Step {
        const char* name;
        BackgroundFields fields;
        BackgroundAction action;
    };
    // The steps share one memory, so each result depends on the step before. A picture that is not
    // drawn still changes the remembered identity, which makes the next gradient repaint.
    const Step steps[] = {
        {"first gradient", Colours("255", "0", "1"), BackgroundAction::Gradient},
        {"same again", Colours("255", "0", "1"), BackgroundAction::Keep},
        {"a background picture", Picture("/p/back.jpg", "1"), BackgroundAction::Picture},
        {"same colours after the picture", Colours("255", "0", "1"), BackgroundAction::Gradient},
        {"same again", Colours("255", "0", "1"), BackgroundAction::Keep},
        {"other shape", Colours("255", "0", "2"), BackgroundAction::Gradient},
        {"empty colours", Colours("", "", ""), BackgroundAction::Gradient},
        {"zero colours are the same identity", Colours("0", "0", ""), BackgroundAction::Keep},
        {"a picture not to be drawn", Picture("/p/back.jpg", ""), BackgroundAction::Keep},
        {"gradient after it", Colours("0", "0", ""), BackgroundAction::Gradient},
    };
    BackgroundMemory memory;
    for (const Step& step : steps) {
        BackgroundPlan plan = SetupBackground(step.fields, memory);
        EXPECT_EQ(plan.action, step.action) << step.name;
    }
}

TEST(SetupBackground, CarriesTheParsedValuesOfThePlan) {
    BackgroundMemory memory;
    // "255x" reads its leading digits as 255 and empty reads as 0, while 65537 is kept whole
    // rather than cut to 16 bits.
    BackgroundPlan gradient = SetupBackground(Colours("255x", "", "65537"), memory);
    EXPECT_EQ(gradient.colour1, 255);
    EXPECT_EQ(gradient.colour2, 0);
    EXPECT_EQ(gradient.shapeCode, 65537);
    BackgroundPlan picture = SetupBackground(Picture("/p/b.png", "2"), memory);
    EXPECT_EQ(picture.picturePath, "/p/b.png");
    EXPECT_EQ(picture.fit, PictureFit::Tiled);
}

TEST(BackgroundIdentity, EmptyFieldsTakeTheirDefaults) {
    // The order is colour, second colour, shape, resolution and path. Empty colours become 0 and
    // an empty resolution becomes 1, while an empty shape stays empty and the picture size takes
    // no part.
    EXPECT_EQ(BackgroundIdentity(Colours("", "", "")), "0;0;;1;");
    BackgroundFields fields = Picture("/a b/c.jpg", "1");
    fields.resolution = "3";
    EXPECT_EQ(BackgroundIdentity(fields), "255;0;1;3;/a b/c.jpg");
}

TEST(FadePreview, ForceRepaintsAnUnchangedIdentity) {
    BackgroundMemory memory;
    // The result is true when the identity differs from the remembered one or when force is set.
    // The new identity is stored, so a repeat returns false.
    EXPECT_TRUE(FadePreview(memory, "1;2;4;1;", false));
    EXPECT_FALSE(FadePreview(memory, "1;2;4;1;", false));
    EXPECT_TRUE(FadePreview(memory, "1;2;4;1;", true));
    EXPECT_TRUE(FadePreview(memory, "1;2;16;1;", false));
}

TEST(PictureFitOf, OneCentresTwoTilesAnythingElseStretches) {
    const std::pair<std::string_view, PictureFit> cases[] = {
        {"", PictureFit::NotDrawn},   {"1", PictureFit::Centred},
        {"2", PictureFit::Tiled},     {"100", PictureFit::Stretched},
        {"7", PictureFit::Stretched}, {"abc", PictureFit::Stretched},
        {"-1", PictureFit::Stretched}};
    for (const auto& [text, fit] : cases)
        EXPECT_EQ(PictureFitOf(text), fit) << text;
}

TEST(CentredBackgroundRect, CentredAtNaturalSizeOrAtTheScreenShareInPreview) {
    // Rect is x, y, width and height: (1000 − 100) / 2 = 450 and (800 − 50) / 2 = 375. A picture
    // larger than the screen gets a negative origin, such as (1000 − 3000) / 2 = −1000.
    EXPECT_EQ(CentredBackgroundRect({100, 50}, {1000, 800}, nullptr), (Rect{450, 375, 100, 50}));
    EXPECT_EQ(CentredBackgroundRect({3000, 1000}, {1000, 800}, nullptr),
              (Rect{-1000, -100, 3000, 1000}));
    const PreviewScale preview{{192, 120}, {1920, 1200}};
    // Half the screen's width: half the small window's, keeping the aspect.
    EXPECT_EQ(CentredBackgroundRect({960, 600}, {192, 120}, &preview), (Rect{48, 30, 96, 60}));
    // Wider than the screen's aspect: limited by the width.
    EXPECT_EQ(CentredBackgroundRect({1920, 480}, {192, 120}, &preview), (Rect{0, 36, 192, 48}));
    // A share outside 1..2000 percent draws nothing.
    EXPECT_TRUE(CentredBackgroundRect({4, 4}, {192, 120}, &preview).IsEmpty());
    EXPECT_TRUE(CentredBackgroundRect({40000, 4}, {192, 120}, &preview).IsEmpty());
}

TEST(TilesOver, RowsAndColumnsStartWhileWithinTheArea) {
    struct Case {
        Size tile, area;
        int columns, rows;
    };
    // A tile starts at each step up to and including the extent, giving floor(area / tile) + 1:
    // 250 / 100 gives 3 columns and 100 / 50 gives 3 rows. A zero or negative tile size gives no
    // grid.
    const Case cases[] = {
        {{100, 50}, {250, 100}, 3, 3}, {{100, 50}, {200, 99}, 3, 2},  {{1, 1}, {3, 2}, 4, 3},
        {{0, 50}, {250, 100}, 0, 0},   {{100, -1}, {250, 100}, 0, 0},
    };
    for (const Case& c : cases) {
        TileGrid grid = TilesOver(c.tile, c.area);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.rows, c.rows);
    }
}

TEST(BackgroundTileSize, PreviewScalesTilesSoTheWindowShowsAsManyAsTheScreen) {
    const PreviewScale preview{{192, 120}, {1920, 1200}};
    EXPECT_EQ(BackgroundTileSize({100, 50}, nullptr), (Size{100, 50}));
    // Each side is scaled by the window-to-screen ratio: 100 × 192 / 1920 = 10 and 55 × 120 / 1200
    // = 5.5, which rounds to 6.
    EXPECT_EQ(BackgroundTileSize({100, 55}, &preview), (Size{10, 6}));  // 5.5 rounds to even
    EXPECT_EQ(BackgroundTileSize({3, 3}, &preview), (Size{1, 1}));      // never below a pixel
    // After scaling, the window holds as many columns as the full screen does with the unscaled
    // tile.
    EXPECT_EQ(TilesOver(BackgroundTileSize({100, 50}, &preview), {192, 120}).columns,
              TilesOver({100, 50}, {1920, 1200}).columns);
}

}  // namespace
}  // namespace tess::render
