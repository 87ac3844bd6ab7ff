/*
 * Reads the answers typed into the Properties input boxes and builds the prompts that ask for
 * them. Every parser goes through ParseWholeNumber, which accepts one optionally signed decimal
 * number with surrounding blanks and refuses anything else. The pair parsers split at the first
 * separator they prefer and check each half against its range. The prompts take their limits from
 * the ValueRange constants, so changing a range changes its prompt as well.
 */
#include "maker/core/property_inputs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "common/text.h"
#include "maker/core/preview_rules.h"

namespace tess::maker {

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::optional<NumberPair> SplitPair(std::string_view answer, std::initializer_list<char> separators,
                                    ValueRange firstRange, ValueRange secondRange) {
    // Separators are tried in order of preference, and the first one present decides the split. If
    // its halves fail, the answer is refused without trying the next separator. For example, the
    // size answer "1,5x3" splits at the x, "1,5" is not a number, and nullopt is returned.
    for (char separator : separators) {
        std::size_t at = answer.find(separator);
        if (separator == 'x') {
            const std::size_t upper = answer.find('X');
            // npos is the largest size_t, so the minimum picks whichever case of x occurs first,
            // or stays npos when neither occurs.
            at = std::min(at, upper);
        }
        if (at == std::string_view::npos)
            continue;
        // The halves keep their blanks; ParseWholeNumber trims them, so "250 x 375" gives {250,
        // 375}.
        const auto first = ParseWholeNumber(answer.substr(0, at));
        const auto second = ParseWholeNumber(answer.substr(at + 1));
        if (!first || !second || !firstRange.Holds(*first) || !secondRange.Holds(*second))
            return std::nullopt;
        return NumberPair{*first, *second};
    }
    return std::nullopt;
}

}  // namespace

int ValueRange::Clamp(long long value) const {
    // Clamping happens in long long before narrowing, so an out-of-range value cannot wrap when
    // cast to int.
    return static_cast<int>(std::clamp<long long>(value, minimum, maximum));
}

std::optional<long long> ParseWholeNumber(std::string_view text) {
    text = TrimBlanks(text);
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    const std::size_t digitsStart = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    // Digits after the point count as well, so ".5" and "12." are accepted, while a lone sign or
    // point is not.
    std::size_t digits = at - digitsStart;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
            ++digits;
        }
    }
    // Any trailing character refuses the text. This is how "1e9" and "12px" are refused.
    if (digits == 0 || at != text.size())
        return std::nullopt;
    // Past a dozen digits the number is outside every range here; keep it from overflowing.
    const double value = LenientNumber(text);
    if (!std::isfinite(value))
        return std::nullopt;
    const double clamped = std::clamp(value, -1e15, 1e15);
    // In the default rounding mode halves go to the even neighbour, so "2.5" gives 2 and "3.5"
    // gives 4.
    return static_cast<long long>(std::nearbyint(clamped));
}

std::optional<NumberPair> ParseSizeAnswer(std::string_view answer) {
    return SplitPair(answer, {'x', ',', ';', ':', '/'}, kSizeRange, kSizeRange);
}

std::optional<NumberPair> ParsePositionAnswer(std::string_view answer) {
    return SplitPair(answer, {',', ';', ':', '/', 'x'}, kPositionXRange, kPositionYRange);
}

std::optional<int> ParsePercentAnswer(std::string_view answer) {
    answer = TrimBlanks(answer);
    // Only one trailing "%" is removed. "75%" gives 75, and "5%" is refused because it lies below
    // kStretchRange.
    if (!answer.empty() && answer.back() == '%')
        answer.remove_suffix(1);
    return ParseRangedAnswer(answer, kStretchRange);
}

std::optional<int> ParseRangedAnswer(std::string_view answer, ValueRange range) {
    const auto value = ParseWholeNumber(answer);
    if (!value || !range.Holds(*value))
        return std::nullopt;
    return static_cast<int>(*value);
}

std::string SizePrompt() {
    return std::string("Please enter the desired size:") + std::string(kCrLf) +
           "(Width x Height ; i.e.: 250 x 375)";
}

std::string StretchPrompt() {
    return std::string("Please enter the desired size as a percentage of the display:") +
           std::string(kCrLf) + "(i.e.: 75 or 75%)" + std::string(kCrLf) +
           "(Minimum:" + std::to_string(kStretchRange.minimum) +
           "%, Maximum:" + std::to_string(kStretchRange.maximum) + "%)";
}

std::string SlidePositionPrompt() {
    return std::string("Please enter the desired slide position:") + std::string(kCrLf) +
           "(X , Y ; i.e.: 150, 175)";
}

std::string CaptionPositionPrompt() {
    return std::string("Please enter the desired caption position:") + std::string(kCrLf) +
           "(X , Y ; i.e.: 150, 175)";
}

std::string ScrollRatePrompt() {
    return std::string("Please enter the desired scroll rate:") + std::string(kCrLf) +
           "(Minimum:" + std::to_string(kScrollRateRange.minimum) +
           ", Maximum:" + std::to_string(kScrollRateRange.maximum) + ")";
}

std::string SlideTimingPrompt() {
    return std::string("Please enter the desired transtion timing:") + std::string(kCrLf) +
           "Minimum:" + std::to_string(kTransitionTimeRange.minimum) +
           " seconds, Maximum:" + std::to_string(kTransitionTimeRange.maximum) + " seconds (" +
           FormatDuration(kTransitionTimeRange.maximum) + ")";
}

std::string TimingLabel(long long seconds) {
    std::string label = "secon&ds";
    if (seconds > 59) {
        char clock[32];
        // Minutes are not capped at 59. For example, 125 seconds gives " (02:05)" and 3600 gives "
        // (60:00)".
        std::snprintf(clock, sizeof clock, " (%02lld:%02lld)", seconds / 60, seconds % 60);
        label += clock;
    }
    return label;
}

}  // namespace tess::maker
