// Building JSON text: string escaping and the few shapes tessinfo prints.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tess::info {

// A JSON string literal with quotes. Text that is not valid UTF-8 is first read as
// Windows-1252, as every line of a built file is.
std::string JsonString(std::string_view text);

// ["a", "b", ...]
std::string JsonStringArray(std::span<const std::string> values);

// [[...], [...]] with one row per line, indented.
template <typename Rows>
std::string JsonRows(const Rows& rows) {
    if (rows.empty())
        return "[]";
    std::string out = "[\n";
    bool first = true;
    for (const auto& row : rows) {
        if (!first)
            out += ",\n";
        first = false;
        out += "    " + JsonStringArray(std::span<const std::string>(row.data(), row.size()));
    }
    return out + "\n  ]";
}

// {"key": "value", ...} in the given order; a key given twice keeps its last value at the place
// of its first.
std::string JsonStringObject(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace tess::info
