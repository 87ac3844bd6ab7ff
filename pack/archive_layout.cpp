/*
 * Builds the directory text that ends a self-extracting archive and checks the names and lines
 * that may go into it.
 */
#include "pack/archive_layout.h"

namespace tess::pack {

std::string DirectoryText(std::string_view runName, std::string_view folder,
                          const std::vector<ArchiveEntry>& entries) {
    std::string text;
    auto line = [&text](std::string_view content) {
        text += content;
        text += '\n';
    };
    // The order is fixed: marker, run name, folder, then one name and size pair per entry. For
    // example, an entry "a.txt" of 12 bytes adds the lines "a.txt" and "12".
    line(kDirectoryMarker);
    line(runName);
    line(folder);
    for (const ArchiveEntry& entry : entries) {
        line(entry.name);
        line(std::to_string(entry.size));
    }
    line(kDirectoryEnd);
    return text;
}

std::string BareName(std::string_view path) {
    std::size_t separator = path.find_last_of("/\\");
    // Both separators count, so "dir\x.bin" and "dir/x.bin" both give "x.bin"; a trailing
    // separator gives an empty name.
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

bool IsStorableLine(std::string_view line) {
    // The view with an explicit length of 3 keeps the NUL in the set, which a plain literal would
    // stop at.
    return !line.empty() && line.size() <= kDirectoryLineMax && line.front() != ' ' &&
           line.front() != '\t' && line.find_first_of(std::string_view("\0\r\n", 3)) == line.npos;
}

bool IsStorableEntryName(std::string_view name) {
    // A backslash is still allowed in a name; only "/" is rejected.
    return IsStorableLine(name) && name.find('/') == name.npos && name != "." && name != ".." &&
           name != kDirectoryEnd;
}

}  // namespace tess::pack
