/*
 * Maps preview screen sizes to and from captions and parses the size typed for the custom item.
 * Fixed sizes come from a five-entry table, read after clamping the index. SizeFromCustomCaption
 * reads a stored "&6- W x H" caption back by stripping the prefix and parsing the rest as a typed
 * answer.
 */
#include "maker/core/display_size.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace tess::maker {

namespace {

constexpr std::array<DisplaySize, kFixedDisplaySizes> kFixed = {
    {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}}};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::optional<long long> Number(std::string_view text) {
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for long long still counts as a side. A negative one becomes -1, so the
    // size is refused; any other becomes one past the largest side, so it is clamped.
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? -1 : static_cast<long long>(kLargestDisplaySide) + 1;
    // Trailing text such as "800px", or a leading "+", either fails from_chars or leaves
    // characters unread, and gives nullopt.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

DisplaySize FixedDisplaySize(int index) {
    return kFixed[static_cast<std::size_t>(std::clamp(index, 0, kFixedDisplaySizes - 1))];
}

std::string FixedDisplayCaption(int index) {
    const DisplaySize size = FixedDisplaySize(index);
    std::string caption = "&" + std::to_string(std::clamp(index, 0, kFixedDisplaySizes - 1) + 1) +
                          "- " + std::to_string(size.width) + " x " + std::to_string(size.height);
    // Only index 0 itself gets the note; a negative index shows the 640 x 480 caption without it.
    if (index == 0)
        caption += " (recommended)";
    return caption;
}

std::optional<DisplaySize> ParseCustomDisplaySize(std::string_view answer) {
    // An "x" wins over the other separators. So "800x600,1" splits at the "x" and is then refused,
    // because "600,1" is not a number.
    std::size_t at = answer.find_first_of("xX");
    if (at == std::string_view::npos)
        at = answer.find_first_of(",;:/");
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::optional<long long> width = Number(answer.substr(0, at));
    const std::optional<long long> height = Number(answer.substr(at + 1));
    if (!width || !height || *width < 1 || *height < 1)
        return std::nullopt;
    return DisplaySize{static_cast<int>(std::min<long long>(*width, kLargestDisplaySide)),
                       static_cast<int>(std::min<long long>(*height, kLargestDisplaySide))};
}

std::string CustomDisplayCaption(const DisplaySize& size) {
    return "&6- " + std::to_string(size.width) + " x " + std::to_string(size.height);
}

std::optional<DisplaySize> SizeFromCustomCaption(std::string_view caption) {
    constexpr std::string_view kPrefix = "&6- ";
    if (caption.substr(0, kPrefix.size()) != kPrefix)
        return std::nullopt;
    return ParseCustomDisplaySize(caption.substr(kPrefix.size()));
}

}  // namespace tess::maker
