// The self-extracting archive as the stub reads it: the stub block, the carried files back to
// back, then a directory text of LF-ended lines between "[EXTRACTOR]" and "[END]".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tess::pack {

inline constexpr std::string_view kDirectoryMarker = "[EXTRACTOR]";
inline constexpr std::string_view kDirectoryEnd = "[END]";
// The stub reads at most this many characters of a directory line.
inline constexpr std::size_t kDirectoryLineMax = 255;
// Output name, run name and extraction folder are cut to this length.
inline constexpr std::size_t kArgumentMax = 1023;

struct ArchiveEntry {
    std::string name;
    std::uint64_t size = 0;
};

// "[EXTRACTOR]", run name, folder, then name and decimal size per entry, then "[END]"; LF only.
std::string DirectoryText(std::string_view runName, std::string_view folder,
                          const std::vector<ArchiveEntry>& entries);

// The part after the last "/" or "\" of the path, or the whole path when it has neither.
std::string BareName(std::string_view path);

// A line the stub reads back unchanged: not empty, at most 255 characters, no NUL, CR or LF,
// and no leading blank or tab (the stub skips those).
bool IsStorableLine(std::string_view line);

// A storable line that also keeps the stub inside its extraction folder and does not end the
// directory early: no "/", not "." or "..", not "[END]".
bool IsStorableEntryName(std::string_view name);

}  // namespace tess::pack
