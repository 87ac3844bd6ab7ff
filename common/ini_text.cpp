/*
 * Converts settings between INI text and an IniDocument, an ordered list of named sections each
 * holding ordered key/value pairs, and edits such documents. Fields pass through EscapeIniField
 * when encoded and UnescapeIniField when parsed, so newlines, "=" and edge spaces survive a round
 * trip. Parsing is lenient: malformed lines are skipped, a repeated section merges into its first
 * occurrence and a repeated key keeps its first value. The edit calls report whether anything
 * changed, so callers can skip rewriting an unchanged file.
 */
#include "common/ini_text.h"

#include <unordered_map>
#include <unordered_set>

namespace tess {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kHeader =
    "; Tessavue settings. Escapes in keys, values and section names: "
    "\\\\ \\n \\r \\t \\xHH\n";

// At a line's start these would read as a header, a separator or a comment, so names escape them;
// values need not, since a line splits at its first "=".
bool IsLineStructure(char c) {
    return c == '=' || c == '[' || c == ']' || c == ';' || c == '#';
}

void AppendHexEscape(std::string& out, unsigned char byte) {
    out += "\\x";
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

IniSection* MutableSection(IniDocument& document, std::string_view name) {
    for (IniSection& section : document)
        if (section.name == name)
            return &section;
    return nullptr;
}

std::string_view TrimLineBlanks(std::string_view text) {
    // A trailing \r is trimmed, so CRLF files parse like LF ones.
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string EscapeIniField(std::string_view text, IniField field) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The first and last byte are marked because TrimLineBlanks would strip a space there on
        // reading; " a " is written as "\x20a\x20".
        const bool atEnd = i == 0 || i + 1 == text.size();
        switch (byte) {
            case '\\':
                out += "\\\\";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            default:
                break;
        }
        // Other control bytes and DEL become \xHH; bytes from 0x80 up pass through unchanged.
        if (byte < 0x20 || byte == 0x7F || (byte == ' ' && atEnd) ||
            (field == IniField::Name && IsLineStructure(text[i])))
            AppendHexEscape(out, byte);
        else
            out += text[i];
    }
    return out;
}

std::string UnescapeIniField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone trailing backslash, and an unknown or incomplete escape such as "\q" or "\x4",
        // are kept literally.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[i + 1];
        if (next == '\\' || next == 'n' || next == 'r' || next == 't') {
            out += next == '\\' ? '\\' : next == 'n' ? '\n' : next == 'r' ? '\r' : '\t';
            ++i;
        } else if (next == 'x' && i + 3 < text.size() && HexValue(text[i + 2]) >= 0 &&
                   HexValue(text[i + 3]) >= 0) {
            // "\x3D" gives 3*16+13 = 61, the code of "=".
            out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

IniDocument ParseIniText(std::string_view text) {
    if (text.starts_with(kUtf8Bom))
        text.remove_prefix(kUtf8Bom.size());
    IniDocument document;
    std::unordered_map<std::string, size_t> sectionIndex;
    std::vector<std::unordered_set<std::string>> keysSeen;
    IniSection* current = nullptr;
    std::unordered_set<std::string>* currentKeys = nullptr;
    size_t start = 0;
    // "<=" lets a last line without a newline, and an empty text, still run once; after a trailing
    // newline the last pass sees an empty line and skips it.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = TrimLineBlanks(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            current = nullptr;
            currentKeys = nullptr;
            if (line.size() < 2 || line.back() != ']')
                continue;  // a broken header: its lines belong to no section
            std::string name = UnescapeIniField(TrimLineBlanks(line.substr(1, line.size() - 2)));
            // A repeated header maps to its first occurrence's index, so "[a] x=1 [b] [a] y=2"
            // yields one section a holding x and y.
            auto [it, added] = sectionIndex.try_emplace(name, document.size());
            if (added) {
                document.push_back({std::move(name), {}});
                keysSeen.emplace_back();
            }
            // Both pointers are taken after any push_back, which may move the sections, and stay
            // valid because nothing else grows document or keysSeen before the next header.
            current = &document[it->second];
            currentKeys = &keysSeen[it->second];
            continue;
        }
        const size_t equals = line.find('=');
        // Lines before the first header and lines without "=" are ignored; "=x" gives an empty
        // key.
        if (!current || equals == std::string_view::npos)
            continue;
        std::string key = UnescapeIniField(TrimLineBlanks(line.substr(0, equals)));
        // The first value of a repeated key wins; later ones are dropped.
        if (currentKeys->insert(key).second)
            current->entries.emplace_back(
                std::move(key), UnescapeIniField(TrimLineBlanks(line.substr(equals + 1))));
    }
    return document;
}

std::string EncodeIniText(const IniDocument& document) {
    // An empty document encodes to the header comment alone.
    std::string out(kHeader);
    for (const IniSection& section : document) {
        out += '\n';
        out += '[';
        out += EscapeIniField(section.name, IniField::Name);
        out += "]\n";
        for (const auto& [key, value] : section.entries) {
            // Keys use the Name escaping, so an "=" inside a key cannot move where parsing splits
            // the line.
            out += EscapeIniField(key, IniField::Name);
            out += '=';
            out += EscapeIniField(value, IniField::Value);
            out += '\n';
        }
    }
    return out;
}

const IniSection* FindSection(const IniDocument& document, std::string_view name) {
    for (const IniSection& section : document)
        if (section.name == name)
            return &section;
    return nullptr;
}

const std::string* FindValue(const IniDocument& document, std::string_view section,
                             std::string_view key) {
    const IniSection* found = FindSection(document, section);
    if (!found)
        return nullptr;
    for (const auto& [k, v] : found->entries)
        if (k == key)
            return &v;
    return nullptr;
}

bool SetValue(IniDocument& document, std::string_view section, std::string_view key,
              std::string_view value) {
    IniSection* target = MutableSection(document, section);
    if (!target) {
        // A missing section is appended at the end, and the call then always reports a change.
        document.push_back({std::string(section), {}});
        target = &document.back();
    }
    for (auto& [k, v] : target->entries) {
        if (k == key) {
            // Setting the value already stored reports no change, which lets a caller skip the
            // write.
            if (v == value)
                return false;
            v = value;
            return true;
        }
    }
    target->entries.emplace_back(std::string(key), std::string(value));
    return true;
}

bool RemoveKey(IniDocument& document, std::string_view section, std::string_view key) {
    IniSection* target = MutableSection(document, section);
    if (!target)
        return false;
    // Every entry with the key is removed; the section stays, even when left empty.
    return std::erase_if(target->entries, [&](const auto& entry) { return entry.first == key; }) >
           0;
}

bool RemoveSection(IniDocument& document, std::string_view section) {
    return std::erase_if(document, [&](const IniSection& s) { return s.name == section; }) > 0;
}

}  // namespace tess
