/*
 * Turns playlist text into entries and resolves each entry to a local path. In a plain list every
 * non-blank line not starting with '#' is an entry, in order. In PLS only keys of the form file
 * followed by a number count, ordered by that number. LocalEntryPath accepts local file URLs,
 * absolute paths and names relative to the list's folder, and rejects other schemes.
 */
#include "player/render/hosts/playlist.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace tess::render {

namespace {

std::string_view TrimmedLine(std::string_view line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
        line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.remove_suffix(1);
    return line;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string PercentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the '%'; "%4G" and a trailing "%4" are kept as written.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // The decoded byte may be any value, including '/'.
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace

std::vector<std::string> PlaylistEntries(std::string_view text, bool pls) {
    std::vector<std::string> entries;
    std::map<long long, std::string> numbered;
    std::size_t start = 0;
    // The "<=" also reads the text after the last line break; the empty piece between CR and LF is
    // skipped as blank.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = TrimmedLine(text.substr(start, end - start));
        start = end + 1;
        if (line.empty())
            continue;
        if (!pls) {
            if (line.front() != '#')
                entries.emplace_back(line);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string key = Lower(TrimmedLine(line.substr(0, equals)));
        // Keys are lowered, so "File1" matches. A bare "file" is too short and is ignored.
        if (key.size() <= 4 || key.compare(0, 4, "file") != 0)
            continue;
        const std::string_view digits = std::string_view(key).substr(4);
        // At most nine digits keeps stoll within range. "file01" and "file1" are both number 1,
        // and emplace keeps the first one seen.
        if (!std::all_of(digits.begin(), digits.end(),
                         [](unsigned char c) { return std::isdigit(c); }) ||
            digits.size() > 9)
            continue;
        numbered.emplace(std::stoll(std::string(digits)), TrimmedLine(line.substr(equals + 1)));
    }
    // The map orders entries by number, so File10 comes after File2 whatever their order in the
    // text.
    for (auto& [number, entry] : numbered)
        entries.push_back(std::move(entry));
    return entries;
}

std::optional<std::string> LocalEntryPath(std::string_view entry, std::string_view folder) {
    const std::string lower = Lower(entry);
    // The lowered copy is used only to match the scheme; the path is taken from the entry with its
    // case kept.
    if (lower.rfind("file://", 0) == 0) {
        std::string_view rest = entry.substr(7);
        // file://localhost/path and file:///path are this computer; file://other/ is not.
        if (Lower(rest).rfind("localhost/", 0) == 0)
            rest.remove_prefix(9);
        if (rest.empty() || rest.front() != '/')
            return std::nullopt;
        return PercentDecoded(rest);
    }
    // Any other scheme ("http:", "rtsp:", "pnm:") names something that is not a local file.
    const std::size_t colon = entry.find(':');
    const std::size_t slash = entry.find('/');
    // A single character before the colon is not taken as a scheme, and neither is a colon after
    // the first slash, as in "dir/a:b".
    if (colon != std::string_view::npos && colon > 1 &&
        (slash == std::string_view::npos || colon < slash))
        return std::nullopt;
    if (!entry.empty() && entry.front() == '/')
        return std::string(entry);
    // Relative entries are joined to the folder with exactly one slash; an empty folder leaves the
    // entry unchanged.
    std::string path(folder);
    if (!path.empty() && path.back() != '/')
        path.push_back('/');
    return path + std::string(entry);
}

}  // namespace tess::render
