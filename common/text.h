// Text helpers shared by every module: splitting record lines, the lenient number parse that
// record readers use, case-insensitive comparisons and decoding of lines read from disk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tess {

// Splits at every occurrence of the separator; "a;b;" gives {"a", "b", ""}.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

// The longest leading number of the text (after leading blanks), 0 when there is none.
// "12abc" is 12, "-3.5e2x" is -350, "abc" is 0, "" is 0.
double LenientNumber(std::string_view text);

// LenientNumber rounded half to even and clamped to the range of the target, as the
// system's integer conversions do; absurd values never overflow.
long long LenientInteger(std::string_view text);

// Every occurrence of `from`, left to right, replaced by `to` (plain, case-sensitive).
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
std::string_view TrimBlanks(std::string_view text);

// A line read from a file: kept as it is when it is valid UTF-8, otherwise taken as
// Windows-1252 (files made on Windows) and converted to UTF-8.
std::string DecodeLine(std::string_view raw);
bool IsValidUtf8(std::string_view text);

}  // namespace tess
