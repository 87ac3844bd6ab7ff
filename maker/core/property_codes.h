// The slide panel's lists and the codes they stand for: slide and caption positions, gradient
// shapes with Mirror, caption scrolling with its rate, caption font styles and colour names.
// Each mapping works both ways so that loading a row and writing it agree.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess::maker {

struct PositionCodes {
    long long x = 0;
    long long y = 0;
    bool operator==(const PositionCodes&) const = default;
};

// The entries of `cboPosition` and `cboCaptionPosition`, in list order. Both lists name the
// same places; only the "(default)" mark differs.
const std::vector<std::string>& SlidePositionEntries();
const std::vector<std::string>& CaptionPositionEntries();
inline constexpr std::string_view kSlidePositionStart = "Center (default)";
inline constexpr std::string_view kCaptionPositionStart = "Bottom Center (default)";

// List entry to (X, Y) codes; an unknown entry gives the list's default place.
PositionCodes GetSlidePosition(std::string_view entry);
PositionCodes GetCaptionPosition(std::string_view entry);
// The list index of a pair of codes; nullopt when they are not a pre-defined place (custom).
std::optional<int> PositionIndexOf(long long x, long long y);

// `cboDirection`, sorted, and the start entry.
const std::vector<std::string>& ShapeEntries();
inline constexpr std::string_view kShapeStart = "Vertical Line";
// Shape list and Mirror to the `Shape` code (an unknown entry counts as the start entry).
long long GetDirection(std::string_view shapeEntry, bool mirror);
struct ShapeSetting {
    std::string entry;
    bool mirror = false;
    bool operator==(const ShapeSetting&) const = default;
};
// A stored code back to the list: with several shape bits the last match of the order 4, 512,
// 1024, 128, 256, 4096, 2048, 2, 16, 1 wins. nullopt when the code holds no shape bit (the list
// stays as it is).
std::optional<ShapeSetting> ShapeSettingOf(long long code);

// `cboScrolling` and the scroll rate.
const std::vector<std::string>& ScrollEntries();
inline constexpr std::string_view kNoScrolling = "None (default)";
inline constexpr int kScrollRateMin = 1;
inline constexpr int kScrollRateMax = 100;
inline constexpr int kScrollRateStart = 5;
inline constexpr int kScrollRateWhenEmpty = 10;
struct ScrollCodes {
    long long horizontal = 0;
    long long vertical = 0;
    bool operator==(const ScrollCodes&) const = default;
};
// List entry to its codes; an unknown entry scrolls nowhere.
ScrollCodes GetScrollDirection(std::string_view entry);
// Codes + rate, the `Marquee` value written by the panel (the rate clamped to its range).
long long MarqueeValue(std::string_view entry, int rate);
struct ScrollSetting {
    std::string entry{kNoScrolling};
    int rate = kScrollRateWhenEmpty;
    bool operator==(const ScrollSetting&) const = default;
};
// A stored `Marquee` back to the list entry and a rate within the box's range; empty text gives
// "None (default)" and 10.
ScrollSetting ScrollSettingOf(std::string_view stored);

// The caption's `FontEffects` bits.
struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool inFront = false;  // bit 16: the caption in front of the slide
    bool operator==(const FontStyle&) const = default;
};
FontStyle FontStyleOf(std::string_view stored);
long long FontEffectsValue(const FontStyle& style);
// "Bold", "Italic", "Underline", "Strikeout" joined by ", " for the ticked styles.
std::string GetFontEfffects(bool bold, bool italic, bool underline, bool strikeout);

// Record colours: red + green * 256 + blue * 65536.
inline constexpr long long kColourWhite = 16777215;
long long ColourValue(int red, int green, int blue);
// The stored colour, empty or unreadable text giving `fallback`, kept within 24 bits.
long long StoredColour(std::string_view stored, long long fallback);
// "Black", "Red", ... for the eight pure colours, else "Red: r; Green: g; Blue: b".
std::string ColourName(long long value);

}  // namespace tess::maker

namespace tess::maker {

// The host showing the current slide in the preview, as far as finishing its clip goes.
struct ShownHost {
    int kind = 0;       // the MediaKind bit of the host: kindMediaPlayer, kindRealPlayer, kindGIF
    double length = 0;  // seconds for clip players, frames for the GIF control
};
// `ValidateFinishVideo`: "finish entire clip" is offered for a clip player that knows a length
// above 0 and for an animated GIF with frames.
bool ValidateFinishVideo(const ShownHost& host);

}  // namespace tess::maker
