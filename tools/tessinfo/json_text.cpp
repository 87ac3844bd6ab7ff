/*
 * Writes JSON text piece by piece. JsonString turns any stored line into a quoted literal, and the
 * array and object helpers join such literals with fixed indentation. That indentation fits the
 * layout of BuiltFileJson and ProjectJson: rows and entries sit at four spaces, and closing
 * brackets at two.
 */
#include "tools/tessinfo/json_text.h"

#include <cstdio>

#include "common/text.h"

namespace tess::info {

std::string JsonString(std::string_view text) {
    // Escaping runs on the decoded UTF-8 text; bytes of 0x80 and above pass through unchanged, so
    // multibyte characters stay whole.
    std::string utf8 = DecodeLine(text);
    std::string out = "\"";
    out.reserve(utf8.size() + 2);
    for (char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string JsonStringArray(std::span<const std::string> values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += JsonString(values[i]);
    }
    return out + "]";
}

std::string JsonStringObject(const std::vector<std::pair<std::string, std::string>>& entries) {
    // A linear search per key keeps each key at its first position; e.g. a=1, b=2, a=3 yields a: 3
    // then b: 2.
    std::vector<std::pair<std::string, std::string>> unique;
    for (const auto& [key, value] : entries) {
        auto it = unique.begin();
        while (it != unique.end() && it->first != key)
            ++it;
        if (it == unique.end())
            unique.emplace_back(key, value);
        else
            it->second = value;
    }
    // An empty list gives {} on one line rather than an empty indented block.
    if (unique.empty())
        return "{}";
    std::string out = "{\n";
    for (size_t i = 0; i < unique.size(); ++i) {
        if (i > 0)
            out += ",\n";
        out += "    " + JsonString(unique[i].first) + ": " + JsonString(unique[i].second);
    }
    return out + "\n  }";
}

}  // namespace tess::info
