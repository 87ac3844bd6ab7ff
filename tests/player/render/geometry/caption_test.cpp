/*
 * Checks the caption geometry helpers: decoding a record's marquee number into a scroll direction
 * and rate, one tick of caption scrolling with wrap-around at the container edges, a random
 * direction held for a slide, mapping caption record fields to a text style, the key colour for
 * shaped captions, and row-by-row runs of non-background pixels. Each test builds plain input
 * values, calls one helper and compares fields of its result, so no state passes between tests.
 * The scroll tests create a fresh RandomScrollMemory wherever a remembered random choice must not
 * carry over.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "common/records.h"
#include "player/render/geometry/caption_scroll.h"
#include "player/render/geometry/caption_style.h"
#include "player/render/geometry/pixel_runs.h"
#include "tests/player/render/geometry/random_sequence.h"

namespace tess::render {
namespace {

using testing::Sequence;

// The marquee number is read as direction flags added to a rate, as the case comments show. Random
// (2097152) wins over any other flag. A value with no direction flag is None but keeps its rate.
// The rate is what is left below 1000, so multiples of 1000 are dropped (526292 gives 4).
// Non-numeric and negative input give None with rate 0.
TEST(GetScrollDirection, DecodesDirectionsAndRate) {
    struct Case {
        std::string_view marquee;
        const char* text;
        int rate;
    };
    const Case cases[] = {
        {"", "None (default)", 0},
        {"0", "None (default)", 0},
        {"abc", "None (default)", 0},
        {"7", "None (default)", 7},
        {"524293", "Scroll left", 5},         // 524288 + 5
        {"1048577", "Scroll right", 1},       // 1048576 + 1
        {"262154", "Scroll down", 10},        // 262144 + 10
        {"786435", "Scroll down left", 3},    // 262144 + 524288 + 3
        {"1310722", "Scroll down right", 2},  // 262144 + 1048576 + 2
        {"131073", "Scroll up", 1},           // 131072 + 1
        {"655361", "Scroll up left", 1},      // 131072 + 524288 + 1
        {"1180647", "Scroll up right", 999},  // 131072 + 1048576 + 999
        {"2097157", "Random", 5},             // 2097152 + 5
        {"2621447", "Random", 7},             // random takes 2097152 first; left stays in
        {"526292", "Scroll left", 4},         // a reserved multiple of 1000: 524288 + 2000 + 4
        {"-524293", "None (default)", 0},     // never written; must not scroll backwards
    };
    for (const Case& c : cases) {
        ScrollDirection direction = GetScrollDirection(c.marquee);
        EXPECT_EQ(direction.text, c.text) << c.marquee;
        EXPECT_EQ(direction.rate, c.rate) << c.marquee;
    }
}

// Each tick moves by rate x 50 twips. An element wraps only once it is strictly more than its own
// size past the near edge (left < -w, top < -h) or strictly past the container's far edge (left >
// width, top > height). It then comes back in just outside the opposite edge. Each axis of a
// diagonal wraps on its own, and the direction text is matched regardless of case.
TEST(ScrollCaption, StepsAndComesBackInAtTheOppositeEdge) {
    const Size container{1000, 800};
    struct Case {
        const char* text;
        Point from;
        Point to;
    };
    // Element 100 x 50, rate 2: 100 twips per tick.
    const Case cases[] = {
        {"Scroll left", {0, 10}, {-100, 10}},
        {"Scroll left", {-100, 10}, {-200, 10}},  // not yet fully out: still at -w
        {"Scroll left", {-101, 10}, {1000, 10}},  // gone: back in from the right
        {"Scroll right", {1000, 10}, {1100, 10}},
        {"Scroll right", {1001, 10}, {-100, 10}},
        {"Scroll down", {5, 800}, {5, 900}},
        {"Scroll down", {5, 801}, {5, -50}},  // back in from above the top edge
        {"Scroll up", {5, -50}, {5, -150}},
        {"Scroll up", {5, -51}, {5, 800}},
        {"Scroll down left", {-101, 801}, {1000, -50}},
        {"Scroll up right", {300, 300}, {400, 200}},
        {"SCROLL UP RIGHT", {300, 300}, {400, 200}},
    };
    for (const Case& c : cases) {
        RandomScrollMemory memory;
        // The trailing empty argument is the random source; these fixed directions run without
        // one.
        ScrollStep step = ScrollCaption(
            {c.text, 2}, {{c.from.x, c.from.y, 100, 50}, container, "", ""}, memory, {});
        EXPECT_EQ(step.place, c.to) << c.text << " from " << c.from.x << "," << c.from.y;
        EXPECT_TRUE(step.moved);
        EXPECT_EQ(step.rate, 2);
    }
}

// Names that are not exactly a known direction, even one that begins with a valid name, give rate
// 0, moved false and the unchanged place, although a rate of 4 was passed in.
TEST(ScrollCaption, UnknownDirectionsStopScrolling) {
    for (const char* text : {"None (default)", "Scroll down random", "sideways", ""}) {
        RandomScrollMemory memory;
        ScrollStep step =
            ScrollCaption({text, 4}, {{10, 20, 100, 50}, {1000, 800}, "", ""}, memory, {});
        EXPECT_EQ(step.rate, 0) << text;
        EXPECT_FALSE(step.moved) << text;
        EXPECT_EQ(step.place, (Point{10, 20}));
    }
}

// The first call on a slide draws one random value and picks the direction from it. Later ticks
// with the same slide number reuse the remembered choice and draw nothing, so 0.99 is consumed
// only when slide "4" arrives. The returned direction is in lower case.
TEST(ScrollCaption, RandomDirectionStaysFixedForTheSlide) {
    RandomScrollMemory memory;
    // round(0 x 7) + 2 = "Scroll left"; then round(0.99 x 7) + 2 = "Scroll up right".
    UniformRandom random = Sequence({0.0, 0.99});
    const ScrollDirection direction{"Random", 5};
    // The slide number "3" is what the remembered choice is tied to here; changing it below forces
    // a new draw.
    ScrollStepInput input{{500, 400, 100, 50}, {1000, 800}, "3", "beach.jpg"};
    for (int tick = 0; tick < 3; ++tick) {
        ScrollStep step = ScrollCaption(direction, input, memory, random);
        EXPECT_EQ(step.direction, "scroll left");
        EXPECT_EQ(step.place, (Point{input.element.left - 250, 400}));  // 5 x 50 twips
        // Feed the new place back so the next tick starts where this one ended.
        input.element.left = step.place.x;
    }
    input.slideNumber = "4";
    EXPECT_EQ(ScrollCaption(direction, input, memory, random).direction, "scroll up right");
}

// Each of the 2000 slides gets fresh memory and a new slide number, so each one draws once.
// Exactly eight distinct directions appear, and both ends of the range (scroll left and scroll up
// right) are reached. "random" in lower case is accepted too.
TEST(ScrollCaption, RandomDirectionsAreTheEightScrollEntries) {
    UniformRandom random = testing::Seeded(3);
    std::map<std::string, int> seen;
    for (int slide = 0; slide < 2000; ++slide) {
        RandomScrollMemory memory;
        const std::string number = std::to_string(slide);
        ScrollStepInput input{{0, 0, 10, 10}, {100, 100}, number, "a"};
        ++seen[ScrollCaption({"random", 1}, input, memory, random).direction];
    }
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen.count("scroll left"), 1u);
    EXPECT_EQ(seen.count("scroll up right"), 1u);
}

// With only a message set, the defaults are: text behind the picture, 8 point, fully opaque white
// text, no opaque background, centred at the bottom.
TEST(CaptionStyleOf, FormTextFontAndColours) {
    CaptionFields fields;
    // The two escape tokens come out as a semicolon and a CRLF, while the ampersand is kept as it
    // is.
    fields.message = "Sun{[*VB-cHaRsEmI_COloN*ASC-59*]} sea|*{!VBCRLF!}*ASC-13*|Tom & Ann";
    CaptionStyle style = CaptionStyleOf(fields, false);
    EXPECT_EQ(style.text, "Sun; sea\r\nTom & Ann");
    EXPECT_EQ(style.form, CaptionForm::Behind);
    EXPECT_EQ(style.pointSize, 8);
    EXPECT_EQ(style.textColour, 0xFFFFFFFFu);
    EXPECT_FALSE(style.opaque);
    EXPECT_EQ(style.xCode, posCenter);
    EXPECT_EQ(style.yCode, posBottom);

    struct FormCase {
        std::string_view message, effects, background;
        CaptionForm form;
    };
    // A caption needs a non-empty message to have any form. Font effects 16 or 17 put it in front:
    // opaque when a background colour is given, shaped without one. Effects 15 and -16 keep it
    // behind.
    const FormCase forms[] = {
        {"", "16", "", CaptionForm::None},          {"Hi", "", "", CaptionForm::Behind},
        {"Hi", "15", "255", CaptionForm::Behind},   {"Hi", "16", "255", CaptionForm::FrontOpaque},
        {"Hi", "16", "", CaptionForm::FrontShaped}, {"Hi", "17", "", CaptionForm::FrontShaped},
        {"Hi", "-16", "", CaptionForm::Behind},
    };
    for (const FormCase& c : forms) {
        fields.message = c.message;
        fields.fontEffects = c.effects;
        fields.fontColor2 = c.background;
        EXPECT_EQ(CaptionStyleOf(fields, false).form, c.form) << c.effects << "/" << c.background;
    }

    // Effects 15 sets all four style flags. Record colours hold red in the low byte, so 255
    // becomes opaque red and 16711680 (0xFF0000) opaque blue in ARGB.
    fields.fontEffects = "15";
    fields.fontColor = "255";
    fields.fontColor2 = "16711680";
    fields.captionPositionX = "100";
    fields.captionPositionY = "posTop";
    style = CaptionStyleOf(fields, false);
    EXPECT_TRUE(style.bold && style.italic && style.strikeout && style.underline);
    EXPECT_EQ(style.textColour, 0xFFFF0000u);
    EXPECT_EQ(style.backColour, 0xFF0000FFu);
    EXPECT_EQ(style.yCode, 0);  // set but not numeric: 0
    EXPECT_EQ(style.xCode, 100);
    fields.captionPositionY = "";
    EXPECT_EQ(CaptionStyleOf(fields, false).xCode, posCenter);  // only both count
}

// Outside preview the size is clamped to 1..1000, and 8 comes only from an empty field
// (unparseable text gives 1). In preview the size is divided by three and truncated (26 gives 8),
// but never drops below the smaller of the size itself and 8, so 8 stays 8 and 6 stays 6.
TEST(CaptionStyleOf, FontSizesInPreviewModeAndAbsurdSizes) {
    const std::tuple<std::string_view, bool, int> cases[] = {
        {"", false, 8},  {"24", false, 24}, {"24", true, 8},      {"36", true, 12},
        {"26", true, 8}, {"8", true, 8},    {"6", true, 6},       {"100", true, 33},
        {"0", false, 1}, {"-5", false, 1},  {"1e9", false, 1000}, {"abc", false, 1},
    };
    for (const auto& [size, preview, expected] : cases) {
        CaptionFields fields;
        fields.message = "x";
        fields.fontSize = size;
        EXPECT_EQ(CaptionStyleOf(fields, preview).pointSize, expected) << size << " " << preview;
    }
}

// The key colour must differ from the text: it is black except for black text, which gets white.
// Alpha plays no part, since 0x00000000 also counts as black.
TEST(ShapedCaptionKeyColour, BlackUnlessTheTextIsBlack) {
    EXPECT_EQ(ShapedCaptionKeyColour(0xFFFFFFFF), 0xFF000000u);
    EXPECT_EQ(ShapedCaptionKeyColour(0xFFFF0000), 0xFF000000u);
    EXPECT_EQ(ShapedCaptionKeyColour(0xFF000000), 0xFFFFFFFFu);
    EXPECT_EQ(ShapedCaptionKeyColour(0x00000000), 0xFFFFFFFFu);
}

// Runs are {row, first column, length} over width 6, height 3 and stride 7. Only the colour bits
// are compared with the background: 0x7F000000 differs from K only in alpha and forms no run,
// while A, with alpha 0 but a white colour, does. Row 1 matches the background throughout and
// gives no run.
TEST(DifferingPixelRuns, RowByRowRunsOfPixelsOtherThanTheBackground) {
    constexpr std::uint32_t K = 0xFF000000, T = 0xFFFFFFFF, A = 0x00FFFFFF;
    // Stride 7 with one padding pixel per row that must never be read as part of a row.
    const std::uint32_t pixels[] = {
        K, T, T, K, T, K,          T,  //
        K, K, K, K, K, K,          T,  //
        A, K, K, K, K, 0x7F000000, T,
    };
    std::vector<PixelRun> runs = DifferingPixelRuns({pixels, 6, 3, 7}, K);
    const std::vector<PixelRun> expected = {{0, 1, 2}, {0, 4, 1}, {2, 0, 1}};
    EXPECT_EQ(runs, expected);
    // A null buffer, or a stride shorter than the width, yields no runs instead of reading pixels.
    EXPECT_TRUE(DifferingPixelRuns({nullptr, 6, 3, 7}, K).empty());
    EXPECT_TRUE(DifferingPixelRuns({pixels, 6, 3, 5}, K).empty());
}

}  // namespace
}  // namespace tess::render
