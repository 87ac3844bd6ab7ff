/*
 * Checks host sizing. SizeHost turns a host kind, sizing arguments, the host's current state and
 * the content's natural size into a rectangle, a tag recording the setting used, a drawing mode
 * and the step the caller should take. Screen describes a 1920 x 1200 screen in twips whose outer
 * window is larger than the slide area, so each case shows which of the two a kind is sized
 * against. PositionControl builds the arguments from a slide's layout fields, and NaturalSize
 * converts pixel sizes to twips. Every rectangle is {left, top, width, height} in twips, centred
 * in the slide area unless placed explicitly.
 */
#include "player/render/geometry/host_sizing.h"

#include <gtest/gtest.h>

#include "common/records.h"

namespace tess::render {
namespace {

// A 1920 x 1200 screen (16:10) at 15 twips per pixel; the window's outer size differs from the
// slide area so that the table shows which of the two a host stretches over.
SizingContext Screen() {
    // Slide area and screen are both 1920 x 15 by 1200 x 15 twips; the outer window is 1200 twips
    // wider and 1500 twips taller.
    SizingContext context;
    context.slideArea = {28800, 18000};
    context.windowOuter = {30000, 19500};
    context.screen = {28800, 18000};
    return context;
}

const Size kPicture43{9600, 7200};  // 640 x 480 pixels

// Leaves x, y and force at their SizingArguments defaults.
SizingArguments Arguments(long long setting, long long width = 0, long long height = 0) {
    SizingArguments arguments;
    arguments.sizeSetting = setting;
    arguments.width = width;
    arguments.height = height;
    return arguments;
}

// One table row: host kind, setting with its width and height (a percentage for stretch), natural
// size, and the expected rectangle, tag and drawing mode.
struct SizingCase {
    const char* name;
    int kind;
    long long setting;
    long long width;
    long long height;
    Size natural;
    Rect expected;
    long long tag;
    HostDrawing drawing;
};

// Natural 9600 x 7200 is centred at ((28800 - 9600) / 2, (18000 - 7200) / 2) = (9600, 5400).
// Stretch 50 halves the slide area to 14400 x 9000 at (7200, 4500). A stretch of 0 or above 2000,
// or an unknown setting, falls back to natural size with tag sizeOriginal. A stretch of 2000
// itself still scales to twenty times the area.
TEST(SizeHost, EverySettingForEveryHost) {
    const Size natural = kPicture43;
    const Size wide{45000, 15000};  // 3:1, wider than the screen
    // Flash, Media Player and RealPlayer size against the 30000 x 19500 outer window, so Flash
    // tiled sits at ((28800 - 30000) / 2, (18000 - 19500) / 2) = (-600, -750), and Flash at 2001
    // fills that window instead of using its natural size. For GIF, tiling and stretch 0 fill the
    // slide area with scaled drawing. Kept size centres the host's own 800 x 1000, and a 0 x 0
    // natural size collapses to the centre point.
    const SizingCase cases[] = {
        {"picture natural",
         kindPicture,
         sizeOriginal,
         0,
         0,
         natural,
         {9600, 5400, 9600, 7200},
         sizeOriginal,
         HostDrawing::Natural},
        {"picture custom",
         kindPicture,
         sizeCustom,
         3000,
         2000,
         natural,
         {12900, 8000, 3000, 2000},
         sizeCustom,
         HostDrawing::Scaled},
        {"picture tiled",
         kindPicture,
         sizeTile,
         0,
         0,
         natural,
         {0, 0, 28800, 18000},
         sizeTile,
         HostDrawing::Tiled},
        {"picture stretch 50",
         kindPicture,
         sizeStretch,
         50,
         0,
         natural,
         {7200, 4500, 14400, 9000},
         sizeStretch,
         HostDrawing::Scaled},
        // 4:3 on 16:10 at 90 percent: the height is 90 percent of the area, the width follows.
        {"picture proportional 90",
         kindPicture,
         sizeStretch + sizeProportional,
         90,
         0,
         natural,
         {3600, 900, 21600, 16200},
         12,
         HostDrawing::Scaled},
        {"wide picture proportional 100",
         kindPicture,
         12,
         100,
         0,
         wide,
         {0, 4200, 28800, 9600},
         12,
         HostDrawing::Scaled},
        {"picture stretch 0",
         kindPicture,
         sizeStretch,
         0,
         0,
         natural,
         {9600, 5400, 9600, 7200},
         sizeOriginal,
         HostDrawing::Natural},
        {"picture stretch 2001",
         kindPicture,
         12,
         2001,
         0,
         natural,
         {9600, 5400, 9600, 7200},
         sizeOriginal,
         HostDrawing::Natural},
        {"picture stretch 2000",
         kindPicture,
         sizeStretch,
         2000,
         0,
         natural,
         {-273600, -171000, 576000, 360000},
         sizeStretch,
         HostDrawing::Scaled},
        {"picture unknown setting",
         kindPicture,
         5,
         0,
         0,
         natural,
         {9600, 5400, 9600, 7200},
         sizeOriginal,
         HostDrawing::Natural},
        {"gif natural",
         kindGIF,
         sizeOriginal,
         0,
         0,
         natural,
         {9600, 5400, 9600, 7200},
         sizeOriginal,
         HostDrawing::Natural},
        {"gif tiled",
         kindGIF,
         sizeTile,
         0,
         0,
         natural,
         {0, 0, 28800, 18000},
         sizeTile,
         HostDrawing::Scaled},
        {"gif stretch 0",
         kindGIF,
         sizeStretch,
         0,
         0,
         natural,
         {0, 0, 28800, 18000},
         sizeOriginal,
         HostDrawing::Scaled},
        {"gif custom",
         kindGIF,
         sizeCustom,
         1000,
         500,
         natural,
         {13900, 8750, 1000, 500},
         sizeCustom,
         HostDrawing::Scaled},
        {"flash tiled",
         kindFlash,
         sizeTile,
         0,
         0,
         natural,
         {-600, -750, 30000, 19500},
         sizeTile,
         HostDrawing::Scaled},
        {"flash stretch 2001",
         kindFlash,
         sizeStretch,
         2001,
         0,
         natural,
         {-600, -750, 30000, 19500},
         sizeOriginal,
         HostDrawing::Scaled},
        {"flash stretch 50",
         kindFlash,
         sizeStretch,
         50,
         0,
         natural,
         {6900, 4125, 15000, 9750},
         sizeStretch,
         HostDrawing::Scaled},
        // The Media Player keeps the video's aspect even without the proportional flag.
        {"media player stretch 50",
         kindMediaPlayer,
         sizeStretch,
         50,
         0,
         natural,
         {7900, 4125, 13000, 9750},
         sizeStretch,
         HostDrawing::Scaled},
        {"media player tiled",
         kindMediaPlayer,
         sizeTile,
         0,
         0,
         natural,
         {9600, 5400, 9600, 7200},
         sizeTile,
         HostDrawing::Natural},
        {"realplayer tiled",
         kindRealPlayer,
         sizeTile,
         0,
         0,
         natural,
         {9600, 5400, 9600, 7200},
         sizeTile,
         HostDrawing::Natural},
        {"realplayer stretch 0",
         kindRealPlayer,
         sizeStretch,
         0,
         0,
         natural,
         {9600, 5400, 9600, 7200},
         sizeOriginal,
         HostDrawing::Natural},
        {"realplayer proportional 100",
         kindRealPlayer,
         12,
         100,
         0,
         natural,
         {1400, -750, 26000, 19500},
         12,
         HostDrawing::Scaled},
        {"kept size",
         kindPicture,
         sizeKeep,
         0,
         0,
         natural,
         {14000, 8500, 800, 1000},
         sizeKeep,
         HostDrawing::Unchanged},
        {"nothing to show proportionally",
         kindPicture,
         12,
         100,
         0,
         {0, 0},
         {14400, 9000, 0, 0},
         12,
         HostDrawing::Scaled},
    };
    // The same host state for every case; its 800 x 1000 size is what sizeKeep keeps.
    const HostState host{{1, 2, 800, 1000}, 0};
    for (const SizingCase& c : cases) {
        SCOPED_TRACE(c.name);
        HostLayout layout = SizeHost(c.kind, Arguments(c.setting, c.width, c.height), host,
                                     c.natural, Screen(), {});
        EXPECT_EQ(layout.step, SizingStep::SizeAndPlace);
        EXPECT_EQ(layout.rect, c.expected);
        EXPECT_EQ(layout.tag, c.tag);
        EXPECT_EQ(layout.drawing, c.drawing);
    }
}

// Kinds without sizing report Nothing and return the host's rect and tag unchanged.
TEST(SizeHost, OtherKindsLeaveTheHostAlone) {
    const HostState host{{1, 2, 3, 4}, 8};
    for (int kind : {kindNone, kindWebPage, kindImaging, kindQuickTime, kindBlank}) {
        HostLayout layout = SizeHost(kind, Arguments(sizeOriginal), host, kPicture43, Screen(), {});
        EXPECT_EQ(layout.step, SizingStep::Nothing) << kind;
        EXPECT_EQ(layout.rect, host.rect);
        EXPECT_EQ(layout.tag, 8);
    }
}

// In preview the natural size is scaled by its share of the real screen. 14400 x 9000 is half of
// 28800 x 18000, so it shows as half of the 2400 x 1500 window, 1200 x 750 at (600, 375), tagged
// as a proportional stretch (12).
TEST(SizeHost, PreviewModeShowsTheScreenShareOfANaturalSizeSlide) {
    SizingContext preview = Screen();
    preview.previewMode = true;
    preview.slideArea = {2400, 1500};  // the small window, 16:10 like the screen
    preview.windowOuter = {2400, 1500};
    const Size halfScreen{14400, 9000};
    struct PreviewCase {
        int kind;
        Size natural;
        Rect expected;
        long long tag;
    };
    const PreviewCase cases[] = {
        {kindPicture, halfScreen, {600, 375, 1200, 750}, 12},
        {kindMediaPlayer, halfScreen, {600, 375, 1200, 750}, 12},
        {kindRealPlayer, halfScreen, {600, 375, 1200, 750}, 12},
        // Flash: both dimensions take the width's share.
        {kindFlash, {14400, 4000}, {600, 375, 1200, 750}, sizeStretch},
        // The GIF host keeps its natural size.
        {kindGIF, {1500, 900}, {450, 300, 1500, 900}, sizeOriginal},
        // A share of 0 percent (a 1-twip picture) falls back to natural size.
        {kindPicture, {1, 1}, {1200, 750, 1, 1}, sizeOriginal},
    };
    // The 1 x 1 case lands at (1200, 750) although (2400 - 1) / 2 is 1199.5, so halves are rounded
    // up here.
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.kind);
        HostLayout layout = SizeHost(c.kind, Arguments(sizeOriginal), {}, c.natural, preview, {});
        EXPECT_EQ(layout.rect, c.expected);
        EXPECT_EQ(layout.tag, c.tag);
    }
    // Custom sizes are not scaled.
    HostLayout custom =
        SizeHost(kindPicture, Arguments(sizeCustom, 3000, 2000), {}, halfScreen, preview, {});
    // A custom 3000 x 2000 keeps its size and is only centred in the small window: (2400 - 3000) /
    // 2 = -300 and (1500 - 2000) / 2 = -250.
    EXPECT_EQ(custom.rect, (Rect{-300, -250, 3000, 2000}));
}

// The host state records what was last applied. With force off, a matching tag and rect need
// nothing; a matching tag and size with a different place need only a move; any other tag or size
// needs both. Force asks for size and place even when nothing changed. The explicit x and y of 500
// and 600 replace centring.
TEST(SizeHost, TagAndForceSkipWorkThatChangesNothing) {
    SizingArguments arguments = Arguments(sizeCustom, 3000, 2000);
    arguments.x = 500;
    arguments.y = 600;
    arguments.force = false;
    struct MemoryCase {
        const char* name;
        HostState host;
        bool force;
        SizingStep step;
        Rect expected;
    };
    const MemoryCase cases[] = {
        {"same setting, place and size",
         {{500, 600, 3000, 2000}, sizeCustom},
         false,
         SizingStep::Nothing,
         {500, 600, 3000, 2000}},
        {"same setting and size",
         {{1, 2, 3000, 2000}, sizeCustom},
         false,
         SizingStep::PlaceOnly,
         {500, 600, 3000, 2000}},
        {"another setting",
         {{500, 600, 3000, 2000}, sizeOriginal},
         false,
         SizingStep::SizeAndPlace,
         {500, 600, 3000, 2000}},
        {"another size",
         {{500, 600, 10, 10}, sizeCustom},
         false,
         SizingStep::SizeAndPlace,
         {500, 600, 3000, 2000}},
        {"forced",
         {{500, 600, 3000, 2000}, sizeCustom},
         true,
         SizingStep::SizeAndPlace,
         {500, 600, 3000, 2000}},
    };
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        arguments.force = c.force;
        HostLayout layout = SizeHost(kindPicture, arguments, c.host, kPicture43, Screen(), {});
        EXPECT_EQ(layout.step, c.step);
        EXPECT_EQ(layout.rect, c.expected);
    }
}

// SlideLayoutFields holds width, height, x, y and size setting, in that order. Empty fields keep
// the defaults, and set fields replace them one by one: non-numeric text counts as 0 and leading
// digits are kept ("300x" gives 300). The first kind is used when it is not kindNone, otherwise
// the second.
TEST(PositionControl, SetFieldsReplaceTheDefaultsAndTheKindChoosesTheOperation) {
    const SizingArguments defaults{sizeOriginal, posCenter, posCenter, 0, 0, true};
    auto call =
        PositionControl(SlideLayoutFields{"", "", "", "", ""}, defaults, kindPicture, kindGIF);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->kind, kindPicture);
    EXPECT_EQ(call->arguments.sizeSetting, sizeOriginal);
    EXPECT_EQ(call->arguments.x, posCenter);

    call = PositionControl(SlideLayoutFields{"90", "abc", "-7", "300x", "12"}, defaults, kindNone,
                           kindGIF);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->kind, kindGIF);  // the host now visible
    EXPECT_EQ(call->arguments.width, 90);
    EXPECT_EQ(call->arguments.height, 0);
    EXPECT_EQ(call->arguments.x, -7);
    EXPECT_EQ(call->arguments.y, 300);
    EXPECT_EQ(call->arguments.sizeSetting, 12);
    // force comes from the defaults, which set it to true.
    EXPECT_TRUE(call->arguments.force);

    // Without a slide the defaults stand.
    call = PositionControl(std::nullopt, defaults, kindFlash, kindNone);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->arguments.sizeSetting, sizeOriginal);

    // No call comes back for a web page, or when neither kind is set.
    EXPECT_FALSE(PositionControl(std::nullopt, defaults, kindWebPage, kindNone));
    EXPECT_FALSE(PositionControl(std::nullopt, defaults, kindNone, kindNone));
}

// Huge numbers, exponent forms, NaN, infinity and a negative setting must still yield a position
// and size within kCoordinateLimit with no negative size, even for a natural width of a billion
// twips.
TEST(PositionControl, AbsurdRecordValuesNeverOverflow) {
    const SizingArguments defaults{};
    const SlideLayoutFields absurd[] = {
        {"99999999999999999999999", "-99999999999999999999", "1e400", "-1e400", "0"},
        {"1e18", "1e18", "123456789012", "-123456789012", "0"},
        {"2000", "0", "9.2e18", "-9.2e18", "12"},
        {"-5", "-5", "nan", "inf", "8"},
        {"", "", "", "", "-9999999999999"},
    };
    for (const SlideLayoutFields& fields : absurd) {
        auto call = PositionControl(fields, defaults, kindPicture, kindNone);
        ASSERT_TRUE(call);
        HostLayout layout =
            SizeHost(call->kind, call->arguments, {}, {1'000'000'000, 1}, Screen(), {});
        EXPECT_LE(std::abs(1LL * layout.rect.left), kCoordinateLimit) << fields.width;
        EXPECT_LE(std::abs(1LL * layout.rect.top), kCoordinateLimit);
        EXPECT_GE(layout.rect.width, 0);
        EXPECT_GE(layout.rect.height, 0);
        EXPECT_LE(layout.rect.width, kCoordinateLimit);
        EXPECT_LE(layout.rect.height, kCoordinateLimit);
    }
}

// Picture and GIF hosts convert pixels with the given twips per pixel (10 here), while Media
// Player, Flash and RealPlayer always use 15.
TEST(NaturalSize, PicturesUseTheScreenComponentsTheFixedFifteen) {
    EXPECT_EQ(NaturalSize(kindPicture, {100, 50}, 10), (Size{1000, 500}));
    EXPECT_EQ(NaturalSize(kindGIF, {100, 50}, 10), (Size{1000, 500}));
    EXPECT_EQ(NaturalSize(kindMediaPlayer, {100, 50}, 10), (Size{1500, 750}));
    EXPECT_EQ(NaturalSize(kindFlash, {100, 50}, 10), (Size{1500, 750}));
    EXPECT_EQ(NaturalSize(kindRealPlayer, {100, 50}, 10), (Size{1500, 750}));
}

}  // namespace
}  // namespace tess::render
