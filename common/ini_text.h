// The text of a settings file: sections of key=value lines. Keys, values and section names may
// hold any bytes, so they are escaped in the file:
//   "\\" backslash, "\n" line feed, "\r" carriage return, "\t" tab, "\xHH" other control bytes.
// Keys and section names also write "=", "[", "]", ";" and "#" as "\xHH" (so a line's shape never
// depends on its content); all three do so for a space at either end (hand edits may add blanks
// that a reader trims). Everything else, "/" and UTF-8 included, is written as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/settings_store.h"

namespace tess {

struct IniSection {
    std::string name;
    SettingsEntries entries;  // in stored order, each key once

    bool operator==(const IniSection&) const = default;
};

// Sections in stored order, each name once.
using IniDocument = std::vector<IniSection>;

enum class IniField { Name, Value };  // Name: a key or a section name

std::string EscapeIniField(std::string_view text, IniField field);
// Undoes EscapeIniField; an escape it does not know stays as it stands.
std::string UnescapeIniField(std::string_view text);

// Lenient: blank lines, comments (";" or "#"), lines before the first section and lines without
// "=" are skipped. A repeated section adds to the first; a repeated key keeps its first value.
IniDocument ParseIniText(std::string_view text);
std::string EncodeIniText(const IniDocument& document);

// Lookups and edits on a parsed document; the edits return whether anything changed.
const IniSection* FindSection(const IniDocument& document, std::string_view name);
const std::string* FindValue(const IniDocument& document, std::string_view section,
                             std::string_view key);
bool SetValue(IniDocument& document, std::string_view section, std::string_view key,
              std::string_view value);
bool RemoveKey(IniDocument& document, std::string_view section, std::string_view key);
bool RemoveSection(IniDocument& document, std::string_view section);

}  // namespace tess
