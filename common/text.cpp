/*
 * Pure string helpers: splitting and replacing by plain substrings, a number parse that reads only
 * the well-formed leading part of a text, ASCII-only case folding and comparison, and decoding of
 * lines. DecodeLine ties the last group together: IsValidUtf8 decides whether the raw bytes pass
 * unchanged, and otherwise each byte is mapped, through the Windows-1252 table for 0x80 to 0x9F,
 * and re-encoded by AppendUtf8. No function keeps state between calls.
 */
#include "common/text.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace tess {

// An empty separator would match at every position and never advance, so the whole text becomes
// the single part. Empty text gives one empty part, never an empty vector.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

static bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Scans the text by hand to find where the number ends, then hands exactly that slice to strtod,
// so strtod never reads forms the scan did not accept, such as hex or "inf". Traced on " -3.5e2x":
// the blank is skipped, begin is at '-', one integer digit, one fraction digit, the exponent "e2"
// is accepted, and the slice "-3.5e2" gives -350.
double LenientNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    size_t begin = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    size_t digitsBegin = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    size_t intDigits = i - digitsBegin;
    size_t fracDigits = 0;
    // A lone "." with no digits on either side is not consumed; "5." and ".5" are, and strtod
    // accepts both.
    if (i < text.size() && text[i] == '.') {
        size_t j = i + 1;
        while (j < text.size() && IsDigit(text[j]))
            ++j;
        fracDigits = j - i - 1;
        if (intDigits + fracDigits > 0)
            i = j;
    }
    if (intDigits + fracDigits == 0)
        return 0.0;
    // An exponent only counts when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+'))
            ++j;
        size_t expDigits = j;
        while (j < text.size() && IsDigit(text[j]))
            ++j;
        if (j > expDigits)
            i = j;
    }
    std::string number(text.substr(begin, i - begin));
    double value = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(value))
        return value < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return value;
}

long long LenientInteger(std::string_view text) {
    // The bound 9.2e18 lies below the long long limit, so the cast after clamping can never
    // overflow.
    double value = std::nearbyint(LenientNumber(text));
    constexpr double kMax = 9.2e18;
    if (value > kMax)
        return static_cast<long long>(kMax);
    if (value < -kMax)
        return static_cast<long long>(-kMax);
    return static_cast<long long>(value);
}

// Searching resumes after each match in the source, never in the output, so a replacement that
// contains `from` is not replaced again: "aa" with "a" replaced by "aa" gives "aaaa".
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    while (true) {
        size_t at = text.find(from, start);
        if (at == std::string_view::npos)
            break;
        result.append(text.substr(start, at - start));
        result.append(to);
        start = at + from.size();
    }
    result.append(text.substr(start));
    return result;
}

// Only ASCII letters change; every byte of a multibyte UTF-8 sequence is at or above 0x80 and
// passes untouched.
static char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
static char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = UpperAscii(c);
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// Only spaces and tabs count as blanks; line breaks and other whitespace stay.
std::string_view TrimBlanks(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    return text.substr(b, e - b);
}

// Reads each lead byte's sequence length and payload bits, then checks the continuation bytes and
// rejects overlong forms (below `min`), code points past 0x10FFFF and UTF-16 surrogates. Example:
// C0 80 decodes to 0, which is below 0x80, so the text is invalid.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra;
        unsigned min;
        unsigned code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, which must lie inside the text; a sequence
        // cut off by the end of the line fails here.
        if (i + extra >= text.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (cc & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Code points of Windows-1252 bytes 0x80 to 0x9F; the undefined ones map to themselves.
static const unsigned kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes at most three bytes, which covers every code point DecodeLine passes: the table's values
// and the bytes 0xA0 to 0xFF are all below 0x10000.
static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Valid UTF-8 is returned unchanged, and the output of the conversion is itself valid UTF-8, so
// decoding a decoded line again leaves it as it is. Bytes 0xA0 to 0xFF have the same code points
// in Windows-1252 as in Unicode, so they are encoded directly. The reserve is an estimate: each
// high byte grows to two or three bytes.
std::string DecodeLine(std::string_view raw) {
    if (IsValidUtf8(raw))
        return std::string(raw);
    std::string out;
    out.reserve(raw.size() + raw.size() / 2);
    for (char ch : raw) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += ch;
        else if (c < 0xA0)
            AppendUtf8(out, kCp1252High[c - 0x80]);
        else
            AppendUtf8(out, c);
    }
    return out;
}

}  // namespace tess
