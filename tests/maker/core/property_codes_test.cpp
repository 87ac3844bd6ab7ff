/*
 * Tests the property codes that translate between the editor's list entries and the numbers kept
 * in slide records: positions, transition shapes with a mirror flag, scroll direction and rate
 * packed into one marquee value, font effect bits, and colours. It also covers the input parsers,
 * which split typed answers, check them against ranges and refuse what does not fit. The prompt
 * texts, the timing label and ValidateFinishVideo are tested too. Most tests run an entry to its
 * code and back, so both directions must agree.
 */
#include "maker/core/property_codes.h"

#include <gtest/gtest.h>

#include "common/records.h"
#include "maker/core/property_inputs.h"

namespace tess::maker {
namespace {

TEST(PropertyCodesTest, PositionEntriesMapToCodesAndBack) {
    struct Case {
        const char* slideEntry;
        const char* captionEntry;
        PositionCodes codes;
    };
    // Each entry gives x and y codes. The slide and caption lists put "(default)" on different
    // entries: Center for slides, Bottom Center for captions. PositionIndexOf returns one index
    // used for both lists, so the two lists must keep the same order.
    const Case cases[] = {
        {"Random", "Random", {posRandom, posRandom}},
        {"Top Left", "Top Left", {posLeft, posTop}},
        {"Top Right", "Top Right", {posRight, posTop}},
        {"Center Left", "Center Left", {posLeft, posCenter}},
        {"Center (default)", "Center", {posCenter, posCenter}},
        {"Bottom Center", "Bottom Center (default)", {posCenter, posBottom}},
        {"Bottom Right", "Bottom Right", {posRight, posBottom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slideEntry);
        EXPECT_EQ(GetSlidePosition(c.slideEntry), c.codes);
        EXPECT_EQ(GetCaptionPosition(c.captionEntry), c.codes);
        const auto index = PositionIndexOf(c.codes.x, c.codes.y);
        ASSERT_TRUE(index.has_value());
        EXPECT_EQ(SlidePositionEntries()[*index], c.slideEntry);
        EXPECT_EQ(CaptionPositionEntries()[*index], c.captionEntry);
    }
    // Unknown entries fall back to each list's default; custom codes have no entry.
    EXPECT_EQ(GetSlidePosition("nowhere"), (PositionCodes{posCenter, posCenter}));
    EXPECT_EQ(GetCaptionPosition(""), (PositionCodes{posCenter, posBottom}));
    // Codes with no list entry give no index, such as the custom pair 1500, 3000 or Random on one
    // axis only.
    EXPECT_FALSE(PositionIndexOf(1500, 3000).has_value());
    EXPECT_FALSE(PositionIndexOf(posLeft, posRandom).has_value());
    // The list holds 10 entries, though only 7 are checked here.
    EXPECT_EQ(SlidePositionEntries().size(), 10u);
}

TEST(PropertyCodesTest, ShapesWithMirrorBothWays) {
    struct Case {
        long long code;
        std::optional<ShapeSetting> setting;
    };
    // 65536 is the mirror flag added to a shape code: 65537 is code 1 mirrored and 69632 is 4096
    // mirrored. The flag alone, zero and negative codes map to no shape.
    const Case cases[] = {
        {1, ShapeSetting{"Vertical Line", false}},
        {65537, ShapeSetting{"Vertical Line", true}},
        {69632, ShapeSetting{"Diagonal Line Down", true}},
        {1024, ShapeSetting{"From Corner (Bottom Right)", false}},
        // Several bits: the last of 4, 512, 1024, 128, 256, 4096, 2048, 2, 16, 1 wins.
        {4 + 512, ShapeSetting{"From Corner (Bottom Left)", false}},
        {4 + 16 + 2, ShapeSetting{"Rectangle", false}},
        {4 + 1, ShapeSetting{"Vertical Line", false}},
        {0, std::nullopt},
        {65536, std::nullopt},
        {-5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ShapeSettingOf(c.code), c.setting);
    }
    // Each shape entry, plain and mirrored, must survive GetDirection followed by ShapeSettingOf
    // unchanged.
    for (const std::string& entry : ShapeEntries()) {
        for (bool mirror : {false, true}) {
            const auto back = ShapeSettingOf(GetDirection(entry, mirror));
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(*back, (ShapeSetting{entry, mirror}));
        }
    }
    EXPECT_EQ(GetDirection("Diagonal Line Up", true), 2048 + 65536);
    EXPECT_TRUE(std::is_sorted(ShapeEntries().begin(), ShapeEntries().end()));
}

TEST(PropertyCodesTest, ScrollingEntriesCodesAndRate) {
    struct Case {
        const char* entry;
        ScrollCodes codes;
    };
    // Horizontal and vertical codes are separate values that add together, so a diagonal entry is
    // the sum of one of each.
    const Case cases[] = {
        {"None (default)", {0, 0}},
        {"Random", {2097152, 0}},
        {"Scroll left", {524288, 0}},
        {"Scroll right", {1048576, 0}},
        {"Scroll down", {0, 262144}},
        {"Scroll down left", {524288, 262144}},
        {"Scroll down right", {1048576, 262144}},
        {"Scroll up", {0, 131072}},
        {"Scroll up left", {524288, 131072}},
        {"Scroll up right", {1048576, 131072}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(GetScrollDirection(c.entry), c.codes);
        // MarqueeValue adds the rate to the direction codes; for "Scroll down left" at 37 that is
        // 524288 + 262144 + 37, and ScrollSettingOf splits the value back apart.
        const long long value = MarqueeValue(c.entry, 37);
        EXPECT_EQ(value, c.codes.horizontal + c.codes.vertical + 37);
        EXPECT_EQ(ScrollSettingOf(std::to_string(value)), (ScrollSetting{c.entry, 37}));
    }
    // An empty value reads as no scrolling at rate 10.
    EXPECT_EQ(ScrollSettingOf(""), (ScrollSetting{"None (default)", 10}));
    // The rate is kept within the box's range; the reserved thousands are dropped.
    EXPECT_EQ(MarqueeValue("Scroll left", 5000), 524288 + 100);
    // Once the direction codes are taken out, the remainder loses its thousands and is clamped to
    // 1..100. 524288 leaves 0, which becomes 1. 527288 leaves 3000, which drops to 0 and then
    // becomes 1. 524800 leaves 512, which is clamped to 100. Unparsable or overflowing text gives
    // no direction.
    EXPECT_EQ(ScrollSettingOf("524288"), (ScrollSetting{"Scroll left", 1}));
    EXPECT_EQ(ScrollSettingOf("527288"), (ScrollSetting{"Scroll left", 1}));
    EXPECT_EQ(ScrollSettingOf("524800"), (ScrollSetting{"Scroll left", 100}));
    EXPECT_EQ(ScrollSettingOf("garbage"), (ScrollSetting{"None (default)", 1}));
    EXPECT_EQ(ScrollSettingOf("-99999999999999999999").entry, "None (default)");
}

TEST(PropertyCodesTest, FontEffectsBitsAndWords) {
    // The sums below give the bits: field 0 is 1, field 1 is 2, field 2 is 8, field 3 is 4 and
    // field 4 is 16. So "9" sets fields 0 and 2. An empty or negative value gives no effects.
    EXPECT_EQ(FontStyleOf(""), FontStyle{});
    EXPECT_EQ(FontStyleOf("31"), (FontStyle{true, true, true, true, true}));
    EXPECT_EQ(FontStyleOf("9"), (FontStyle{true, false, true, false, false}));
    EXPECT_EQ(FontStyleOf("-1"), FontStyle{});
    EXPECT_EQ(FontEffectsValue({true, false, false, true, true}), 1 + 4 + 16);
    EXPECT_EQ(FontEffectsValue(FontStyleOf("27")), 27);
    // The set effects are listed comma-separated in the order Bold, Italic, Underline, Strikeout;
    // with none set the text is empty.
    EXPECT_EQ(GetFontEfffects(false, false, false, false), "");
    EXPECT_EQ(GetFontEfffects(true, false, true, false), "Bold, Underline");
    EXPECT_EQ(GetFontEfffects(true, true, true, true), "Bold, Italic, Underline, Strikeout");
}

TEST(PropertyCodesTest, ColourNamesAndStoredColours) {
    struct Case {
        long long value;
        const char* name;
    };
    // A colour holds red in the low byte, then green, then blue, as ColourValue(1, 2, 3) = 1 + 2 *
    // 256 + 3 * 65536 shows. The listed pure values come out as names, and others are spelled out
    // per channel. 300 * 65536 lies past the blue byte, yet it shows as blue 255 with red and
    // green at 0.
    const Case cases[] = {
        {0, "Black"},
        {255, "Red"},
        {65280, "Green"},
        {65535, "Yellow"},
        {16711680, "Blue"},
        {16711935, "Magenta"},
        {16776960, "Cyan"},
        {16777215, "White"},
        {ColourValue(10, 20, 30), "Red: 10; Green: 20; Blue: 30"},
        {300 * 65536LL, "Red: 0; Green: 0; Blue: 255"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourName(c.value), c.name) << c.value;
    EXPECT_EQ(ColourValue(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
    // Each channel is clamped to 0..255 before packing: 999 becomes 255 and -4 becomes 0.
    EXPECT_EQ(ColourValue(999, -4, 0), 255);
    // An empty text gives the fallback, a number past kColourWhite is capped at white, and a
    // negative one comes out as 0.
    EXPECT_EQ(StoredColour("", kColourWhite), kColourWhite);
    EXPECT_EQ(StoredColour("123", 0), 123);
    EXPECT_EQ(StoredColour("99999999999", 0), kColourWhite);
    EXPECT_EQ(StoredColour("-7", 0), 0);
}

TEST(PropertyInputsTest, AnswersAreSplitCheckedOrRefused) {
    struct PairCase {
        const char* answer;
        std::optional<NumberPair> size;
        std::optional<NumberPair> position;
    };
    // The accepted separators are x, X, comma, semicolon, colon and slash, with or without blanks.
    // Sizes refuse negative numbers and positions accept them. "1601, 5" shows that a position's x
    // stops at 1600 while a size can go past it. "5, -1201" shows that y stops at -1200. Two
    // separators, no separator, words, exponents and numbers too big to parse are refused by both.
    const PairCase cases[] = {
        {"250 x 375", NumberPair{250, 375}, NumberPair{250, 375}},
        {"250X375", NumberPair{250, 375}, NumberPair{250, 375}},
        {"150, 175", NumberPair{150, 175}, NumberPair{150, 175}},
        {"-150;-175", std::nullopt, NumberPair{-150, -175}},
        {"10:20", NumberPair{10, 20}, NumberPair{10, 20}},
        {"10/20", NumberPair{10, 20}, NumberPair{10, 20}},
        {"150x175", NumberPair{150, 175}, NumberPair{150, 175}},
        // "x" is preferred for sizes, "," for positions.
        {"3,4x5", std::nullopt, std::nullopt},
        {"1600, 1200", NumberPair{1600, 1200}, NumberPair{1600, 1200}},
        {"1601, 5", NumberPair{1601, 5}, std::nullopt},
        {"5, -1201", std::nullopt, std::nullopt},
        {"10000 x 5", std::nullopt, std::nullopt},
        {"1e9 x 5", std::nullopt, std::nullopt},
        {"abc x def", std::nullopt, std::nullopt},
        {"250 375", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"99999999999999999999999 , 1", std::nullopt, std::nullopt},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(ParseSizeAnswer(c.answer), c.size);
        EXPECT_EQ(ParsePositionAnswer(c.answer), c.position);
    }
    // Percentages run from 10 to 100 and may have a % sign and surrounding blanks.
    EXPECT_EQ(ParsePercentAnswer("75%"), 75);
    EXPECT_EQ(ParsePercentAnswer(" 75 "), 75);
    EXPECT_EQ(ParsePercentAnswer("9"), std::nullopt);
    EXPECT_EQ(ParsePercentAnswer("101%"), std::nullopt);
    EXPECT_EQ(ParsePercentAnswer("%"), std::nullopt);
    // A ranged answer is checked against the range passed in: transition time tops out at 1000 and
    // scroll rate starts at 1. A decimal is cut to its whole part, so "12.4" gives 12.
    EXPECT_EQ(ParseRangedAnswer("1000", kTransitionTimeRange), 1000);
    EXPECT_EQ(ParseRangedAnswer("1001", kTransitionTimeRange), std::nullopt);
    EXPECT_EQ(ParseRangedAnswer("0", kScrollRateRange), std::nullopt);
    EXPECT_EQ(ParseRangedAnswer("-5", kScrollRateRange), std::nullopt);
    EXPECT_EQ(ParseRangedAnswer("12.4", kScrollRateRange), 12);
    // Clamp pulls a far-out value to the nearer edge of the range, here -1200 for y.
    EXPECT_EQ(kPositionYRange.Clamp(-999999999999LL), -1200);
}

TEST(PropertyInputsTest, PromptsDurationsAndTimingLabel) {
    EXPECT_EQ(SizePrompt(), "Please enter the desired size:\r\n(Width x Height ; i.e.: 250 x 375)");
    EXPECT_EQ(StretchPrompt(),
              "Please enter the desired size as a percentage of the display:\r\n(i.e.: 75 or "
              "75%)\r\n(Minimum:10%, Maximum:100%)");
    EXPECT_EQ(ScrollRatePrompt(),
              "Please enter the desired scroll rate:\r\n(Minimum:1, Maximum:100)");
    EXPECT_EQ(SlideTimingPrompt(),
              "Please enter the desired transtion timing:\r\nMinimum:1 seconds, Maximum:1000 "
              "seconds (16 min 40 sec)");
    // Below a minute the label is bare; from 60 seconds on it adds the time as mm:ss.
    EXPECT_EQ(TimingLabel(59), "secon&ds");
    EXPECT_EQ(TimingLabel(60), "secon&ds (01:00)");
    EXPECT_EQ(TimingLabel(75), "secon&ds (01:15)");
    EXPECT_EQ(TimingLabel(1000), "secon&ds (16:40)");
}

}  // namespace
}  // namespace tess::maker

namespace tess::maker {
namespace {

TEST(PropertyCodesTest, FinishingAClipNeedsAHostThatKnowsItsLength) {
    struct Case {
        ShownHost host;
        bool available;
    };
    // In these cases a clip can be finished only with a MediaPlayer, RealPlayer or GIF host whose
    // length is above zero. Picture and Flash hosts are refused even with a length.
    const Case cases[] = {
        {{kindMediaPlayer, 12.5}, true}, {{kindMediaPlayer, 0}, false}, {{kindRealPlayer, 3}, true},
        {{kindRealPlayer, -1}, false},   {{kindGIF, 8}, true},          {{kindGIF, 0}, false},
        {{kindPicture, 100}, false},     {{kindFlash, 100}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateFinishVideo(c.host), c.available) << c.host.kind << " " << c.host.length;
}

}  // namespace
}  // namespace tess::maker
