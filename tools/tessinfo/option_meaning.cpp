/*
 * Turns one stored option line into a readable label and value. MeaningOf looks the key up in a
 * fixed table of sixteen known options. Each entry gives the display label and a shape, and the
 * shape picks the decoder: text unescaping, a yes/no switch, the inverted component setting or the
 * build type. A key missing from the table keeps its raw key as its label and is decoded as text.
 * DecodedOptions applies the same decoding to a whole list, keeping the raw keys, for the JSON
 * output.
 */
#include "tools/tessinfo/option_meaning.h"

#include <array>

#include "common/record_text.h"
#include "common/text.h"

namespace tess::info {

namespace {

enum class Shape { Text, Switch, Component, FileType };

struct KnownOption {
    std::string_view key;
    std::string_view label;
    Shape shape;
};

// The lookup is an exact, case-sensitive comparison against these lower-case keys, so a key
// matches only if it is already in lower case.
constexpr std::array<KnownOption, 16> kKnown = {{
    {"name", "Name", Shape::Text},
    {"businessname", "Business name", Shape::Text},
    {"website", "Web site", Shape::Text},
    {"email", "Email", Shape::Text},
    {"phone", "Phone", Shape::Text},
    {"address", "Address", Shape::Text},
    {"additionalinfo", "Additional information", Shape::Text},
    {"allowscrolling", "Users may step through slides", Shape::Switch},
    {"allowscrollingmusic", "Users may step through songs", Shape::Switch},
    {"shuffleslides", "Users may shuffle slides", Shape::Switch},
    {"shufflemusic", "Users may shuffle music", Shape::Switch},
    {"logo", "Logo", Shape::Text},
    {"loadflash", "Flash", Shape::Component},
    {"loadrealplayer", "RealPlayer", Shape::Component},
    {"loadmediaplayer", "Windows Media Player", Shape::Component},
    {"filetype", "Built as", Shape::FileType},
}};

// The stored text with its escape tokens, old and new, back to lines joined by "\n".
std::string PlainText(std::string_view raw) {
    // CRLF pairs are folded to a single "\n" last, after both escape forms have produced their
    // line breaks, so the listing can indent each line.
    std::string text = RestoreShortLineBreaks(UnescapeCaption(raw));
    return ReplaceAll(text, "\r\n", "\n");
}

std::string SwitchWord(std::string_view raw) {
    std::string_view value = TrimBlanks(raw);
    // An empty or all-blank value reads as no. Only the trimmed value is compared, but an unknown
    // value is shown untrimmed; e.g. " 3" gives "unknown ( 3)".
    if (value == "0" || value.empty())
        return "no";
    if (value == "1")
        return "yes";
    return "unknown (" + std::string(raw) + ")";
}

// The player loads a component for "0" and "2" and leaves it out for "1".
std::string ComponentWord(std::string_view raw) {
    std::string_view value = TrimBlanks(raw);
    // The value is trimmed before matching, e.g. " 1 " trims to "1" and gives "not loaded".
    if (value == "0" || value == "2")
        return "loaded";
    if (value == "1")
        return "not loaded";
    return "unknown (" + std::string(raw) + ")";
}

std::string FileTypeWord(std::string_view raw) {
    std::string_view value = TrimBlanks(raw);
    // The values are matched as text, so "-01" or "+0" fall through to unknown.
    if (value == "0")
        return "screensaver";
    if (value == "1")
        return "slideshow";
    if (value == "-1")
        return "not built yet";
    return "unknown (" + std::string(raw) + ")";
}

}  // namespace

OptionMeaning MeaningOf(std::string_view key, std::string_view raw) {
    for (const KnownOption& known : kKnown) {
        if (known.key != key)
            continue;
        switch (known.shape) {
            case Shape::Text:
                return {std::string(known.label), PlainText(raw)};
            case Shape::Switch:
                return {std::string(known.label), SwitchWord(raw)};
            case Shape::Component:
                return {std::string(known.label), ComponentWord(raw)};
            case Shape::FileType:
                return {std::string(known.label), FileTypeWord(raw)};
        }
    }
    // A key outside the table still gives an entry: its label is the key itself and its value is
    // decoded as text.
    return {std::string(key), PlainText(raw)};
}

std::vector<std::pair<std::string, std::string>> DecodedOptions(
    const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::pair<std::string, std::string>> decoded;
    decoded.reserve(entries.size());
    for (const auto& [key, raw] : entries)
        decoded.emplace_back(key, MeaningOf(key, raw).value);
    return decoded;
}

}  // namespace tess::info
