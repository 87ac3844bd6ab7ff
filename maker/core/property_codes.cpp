/*
 * Translates between the entries of the slide panel's drop-down lists and the numeric codes kept
 * in a record's fields, in both directions, so that loading a row selects the entry that writing
 * it would have stored. Each list has a table in list order, and a string is looked up by exact
 * match, with a fixed fallback when nothing matches. Colours and font styles are summed bit or
 * channel values, which are split apart again on reading. Scroll values are decoded with the
 * player's own decoder.
 */
#include "maker/core/property_codes.h"

#include <algorithm>
#include <array>

#include "common/records.h"
#include "common/text.h"
#include "player/render/geometry/caption_scroll.h"

namespace tess::maker {

namespace {

// Both position lists in the same order; the codes of each place.
constexpr std::array<PositionCodes, 10> kPlaceCodes = {{
    {posRandom, posRandom},
    {posLeft, posTop},
    {posCenter, posTop},
    {posRight, posTop},
    {posLeft, posCenter},
    {posCenter, posCenter},
    {posRight, posCenter},
    {posLeft, posBottom},
    {posCenter, posBottom},
    {posRight, posBottom},
}};
// Index into kPlaceCodes of "Center (default)" in the slide list, whose codes are {posCenter,
// posCenter}.
constexpr int kSlideDefaultPlace = 5;
// Index of "Bottom Center (default)" in the caption list, whose codes are {posCenter, posBottom}.
constexpr int kCaptionDefaultPlace = 8;

PositionCodes PlaceOf(const std::vector<std::string>& entries, std::string_view entry,
                      int fallback) {
    const auto found = std::find(entries.begin(), entries.end(), entry);
    // The entry's index in the list is also its index in kPlaceCodes, because both lists follow
    // that table's order. For example, "Top Right" is at index 3 and gives {posRight, posTop}.
    const auto index = found == entries.end() ? fallback : found - entries.begin();
    return kPlaceCodes[static_cast<std::size_t>(index)];
}

struct ShapeName {
    std::string_view entry;
    long long code;
};
// Sorted as the list shows them.
constexpr std::array<ShapeName, 10> kShapes = {{
    {"Circle", shapeCircle},
    {"Diagonal Line Down", shapeDiagonalDown},
    {"Diagonal Line Up", shapeDiagonalUp},
    {"From Corner (Bottom Left)", shapeCornerBottomLeft},
    {"From Corner (Bottom Right)", shapeCornerBottomRight},
    {"From Corner (Top Left)", shapeCornerTopLeft},
    {"From Corner (Top Right)", shapeCornerTopRight},
    {"Horizontal Line", shapeHorizontalLine},
    {"Rectangle", shapeRectangle},
    {"Vertical Line", shapeVerticalLine},
}};

// Row i holds the codes of the i-th name in kMarqueeNames. The first name gives no codes at all,
// so only the rate reaches the stored value.
constexpr std::array<ScrollCodes, 10> kScrollCodes = {{
    {0, 0},
    {marqueeRandom, 0},
    {marqueeLeft, 0},
    {marqueeRight, 0},
    {0, marqueeDown},
    {marqueeLeft, marqueeDown},
    {marqueeRight, marqueeDown},
    {0, marqueeUp},
    {marqueeLeft, marqueeUp},
    {marqueeRight, marqueeUp},
}};

}  // namespace

const std::vector<std::string>& SlidePositionEntries() {
    static const std::vector<std::string> kEntries = {
        "Random",           "Top Left",     "Top Center",  "Top Right",     "Center Left",
        "Center (default)", "Center Right", "Bottom Left", "Bottom Center", "Bottom Right"};
    return kEntries;
}

const std::vector<std::string>& CaptionPositionEntries() {
    static const std::vector<std::string> kEntries = {
        "Random",       "Top Left",    "Top Center",
        "Top Right",    "Center Left", "Center",
        "Center Right", "Bottom Left", "Bottom Center (default)",
        "Bottom Right"};
    return kEntries;
}

PositionCodes GetSlidePosition(std::string_view entry) {
    return PlaceOf(SlidePositionEntries(), entry, kSlideDefaultPlace);
}

// Matching is exact, so a slide entry such as "Center (default)" passed here is not found and
// gives the caption default, bottom center.
PositionCodes GetCaptionPosition(std::string_view entry) {
    return PlaceOf(CaptionPositionEntries(), entry, kCaptionDefaultPlace);
}

// The first match wins. Since the index is the same in both position lists, the result selects the
// right entry in either of them.
std::optional<int> PositionIndexOf(long long x, long long y) {
    for (std::size_t i = 0; i < kPlaceCodes.size(); ++i) {
        if (kPlaceCodes[i] == PositionCodes{x, y})
            return static_cast<int>(i);
    }
    return std::nullopt;
}

const std::vector<std::string>& ShapeEntries() {
    // Built once from kShapes, so an entry's index here equals its index in kShapes.
    static const std::vector<std::string> kEntries = [] {
        std::vector<std::string> entries;
        for (const ShapeName& shape : kShapes)
            entries.emplace_back(shape.entry);
        return entries;
    }();
    return kEntries;
}

long long GetDirection(std::string_view shapeEntry, bool mirror) {
    // An entry that matches no shape keeps this start code.
    long long code = shapeVerticalLine;
    for (const ShapeName& shape : kShapes) {
        if (shape.entry == shapeEntry)
            code = shape.code;
    }
    // Mirror is added to the shape code rather than OR-ed in, and ShapeSettingOf reads it back as
    // a separate bit.
    return code + (mirror ? shapeMirror : 0);
}

std::optional<ShapeSetting> ShapeSettingOf(long long code) {
    // Zero and negative codes carry no usable bits and leave the list unchanged.
    if (code <= 0)
        return std::nullopt;
    // Each match overwrites the one before, so the last of this order wins.
    constexpr long long kOrder[] = {
        shapeCircle,         shapeCornerBottomLeft, shapeCornerBottomRight, shapeCornerTopLeft,
        shapeCornerTopRight, shapeDiagonalDown,     shapeDiagonalUp,        shapeHorizontalLine,
        shapeRectangle,      shapeVerticalLine};
    long long chosen = 0;
    for (long long bit : kOrder) {
        if ((code & bit) != 0)
            chosen = bit;
    }
    if (chosen == 0)
        return std::nullopt;
    ShapeSetting setting;
    // Maps the chosen bit back to its entry name through the same table that GetDirection uses, so
    // the two functions agree.
    for (const ShapeName& shape : kShapes) {
        if (shape.code == chosen)
            setting.entry = shape.entry;
    }
    // Mirror is reported whenever its bit is set, whichever shape was chosen.
    setting.mirror = (code & shapeMirror) != 0;
    return setting;
}

const std::vector<std::string>& ScrollEntries() {
    static const std::vector<std::string> kEntries(kMarqueeNames.begin(), kMarqueeNames.end());
    return kEntries;
}

ScrollCodes GetScrollDirection(std::string_view entry) {
    for (std::size_t i = 0; i < kMarqueeNames.size(); ++i) {
        if (kMarqueeNames[i] == entry)
            return kScrollCodes[i];
    }
    // An unknown entry gives {0, 0}, so the marquee value becomes the rate alone.
    return {};
}

long long MarqueeValue(std::string_view entry, int rate) {
    const ScrollCodes codes = GetScrollDirection(entry);
    // The codes and the clamped rate are summed. For example, an unknown entry with rate 250 gives
    // 0 + 0 + 100.
    return codes.horizontal + codes.vertical + std::clamp(rate, kScrollRateMin, kScrollRateMax);
}

ScrollSetting ScrollSettingOf(std::string_view stored) {
    if (TrimBlanks(stored).empty())
        return {};
    // The player decodes the same value the same way, so the list shows what the show does.
    const render::ScrollDirection direction = render::GetScrollDirection(stored);
    ScrollSetting setting;
    const auto& entries = ScrollEntries();
    // Only a direction whose text appears in the list is taken; anything else leaves the entry at
    // kNoScrolling while the rate is still read.
    if (std::find(entries.begin(), entries.end(), direction.text) != entries.end())
        setting.entry = direction.text;
    setting.rate = std::clamp(direction.rate, kScrollRateMin, kScrollRateMax);
    return setting;
}

FontStyle FontStyleOf(std::string_view stored) {
    // Negative stored values become 0, so no style is set.
    const long long bits = std::max(0LL, LenientInteger(stored));
    return {(bits & fontBold) != 0, (bits & fontItalic) != 0, (bits & fontUnderline) != 0,
            (bits & fontStrikethrough) != 0, (bits & fontOwnWindow) != 0};
}

// Each style is its own bit, so this sum reads back through FontStyleOf to the same FontStyle.
long long FontEffectsValue(const FontStyle& style) {
    return (style.bold ? fontBold : 0) + (style.italic ? fontItalic : 0) +
           (style.underline ? fontUnderline : 0) + (style.strikeout ? fontStrikethrough : 0) +
           (style.inFront ? fontOwnWindow : 0);
}

// Nothing ticked gives an empty string; bold and strikeout give "Bold, Strikeout".
std::string GetFontEfffects(bool bold, bool italic, bool underline, bool strikeout) {
    std::string text;
    auto add = [&text](bool on, std::string_view word) {
        if (!on)
            return;
        if (!text.empty())
            text += ", ";
        text += word;
    };
    add(bold, "Bold");
    add(italic, "Italic");
    add(underline, "Underline");
    add(strikeout, "Strikeout");
    return text;
}

long long ColourValue(int red, int green, int blue) {
    // Each channel is clamped to 0..255 first. For example, (300, -5, 1) gives 255 + 0 + 65536 =
    // 65791.
    return std::clamp(red, 0, 255) + std::clamp(green, 0, 255) * 256LL +
           std::clamp(blue, 0, 255) * 65536LL;
}

long long StoredColour(std::string_view stored, long long fallback) {
    if (TrimBlanks(stored).empty())
        return fallback;
    // A negative value reads as 0 (black), and a value above kColourWhite reads as white.
    return std::clamp(LenientInteger(stored), 0LL, kColourWhite);
}

std::string ColourName(long long value) {
    struct Named {
        long long value;
        std::string_view name;
    };
    constexpr Named kNames[] = {{0, "Black"},       {255, "Red"},       {65280, "Green"},
                                {65535, "Yellow"},  {16711680, "Blue"}, {16711935, "Magenta"},
                                {16776960, "Cyan"}, {16777215, "White"}};
    for (const Named& named : kNames) {
        if (named.value == value)
            return std::string(named.name);
    }
    // Negative values (never written here) read as their low 24 bits, not as negative channels.
    const long long colour = value < 0 ? (value & kColourWhite) : value;
    // Splits the value back into channels. For example, 65791 gives red 255, green 0 and blue 1.
    const long long red = colour % 256;
    const long long green = (colour % 65536) / 256;
    // Above 24 bits, blue is capped at 255 while red and green still come from the low bits.
    const long long blue = std::min(colour / 65536, 255LL);
    return "Red: " + std::to_string(red) + "; Green: " + std::to_string(green) +
           "; Blue: " + std::to_string(blue);
}

}  // namespace tess::maker

namespace tess::maker {

bool ValidateFinishVideo(const ShownHost& host) {
    // Only these three host kinds can finish a clip. The length unit differs per kind, but the
    // test only asks whether it is above 0.
    const bool finishing =
        host.kind == kindMediaPlayer || host.kind == kindRealPlayer || host.kind == kindGIF;
    return finishing && host.length > 0;
}

}  // namespace tess::maker
