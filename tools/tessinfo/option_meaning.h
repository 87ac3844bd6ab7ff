// What the option lines of a built file or project mean: escape tokens turned back into text,
// switches into words and the inverted component lines ("1" means "do not load") into what the
// player does.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tess::info {

struct OptionMeaning {
    std::string label;  // "Flash", "Address", ...; the raw key for an option tessinfo does not know
    std::string value;  // may hold "\n" between the lines of a several-line text
};

// `key` is the lower-case label of the option line, `raw` its value as stored.
OptionMeaning MeaningOf(std::string_view key, std::string_view raw);

// The meanings of the entries, keyed by the raw keys, for --json.
std::vector<std::pair<std::string, std::string>> DecodedOptions(
    const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace tess::info
