// The value ranges of the slide panel's boxes and the Properties menu's input boxes: their
// prompts and how an answer is read. An answer that is empty, lacks its separator, is not a
// number or lies outside the range is refused (nullopt) and the caller does nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tess::maker {

struct ValueRange {
    int minimum = 0;
    int maximum = 0;
    int Clamp(long long value) const;
    bool Holds(long long value) const { return value >= minimum && value <= maximum; }
};

inline constexpr ValueRange kTransitionTimeRange{1, 1000};
inline constexpr int kTransitionTimeStart = 6;
inline constexpr ValueRange kSizeRange{1, 9999};           // width and height, pixels
inline constexpr ValueRange kPositionXRange{-1600, 1600};  // slide and caption, pixels
inline constexpr ValueRange kPositionYRange{-1200, 1200};
inline constexpr ValueRange kScrollRateRange{1, 100};
inline constexpr ValueRange kStretchRange{10, 100};  // percent of the screen
inline constexpr int kStretchStart = 90;
inline constexpr int kCaptionMaxLength = 255;

// A whole number, optionally signed, with blanks around it; decimals are rounded. Anything else
// (letters, "1e9", empty) is not a number.
std::optional<long long> ParseWholeNumber(std::string_view text);

struct NumberPair {
    long long first = 0;
    long long second = 0;
    bool operator==(const NumberPair&) const = default;
};

// Size, Custom...: split at the first of "x" (any case), ",", ";", ":", "/" found, in that order
// of preference; both sides within kSizeRange.
std::optional<NumberPair> ParseSizeAnswer(std::string_view answer);
// Position, Custom... (slide and caption): split at the first of ",", ";", ":", "/", "x";
// X within kPositionXRange, Y within kPositionYRange.
std::optional<NumberPair> ParsePositionAnswer(std::string_view answer);
// Size, Stretch, Custom...: a percentage within kStretchRange, "%" allowed.
std::optional<int> ParsePercentAnswer(std::string_view answer);
// A whole number within `range` (scroll rate, slide timing).
std::optional<int> ParseRangedAnswer(std::string_view answer, ValueRange range);

// The prompts, with CR LF line breaks.
std::string SizePrompt();
std::string StretchPrompt();
std::string SlidePositionPrompt();
std::string CaptionPositionPrompt();
std::string ScrollRatePrompt();
std::string SlideTimingPrompt();

// The timing label beside the seconds box: "secon&ds", above 59 seconds followed by
// " (mm:ss)".
std::string TimingLabel(long long seconds);

}  // namespace tess::maker
