// Reading a cabinet (libgcab): what it holds, and its files unpacked into a folder. Names in a
// cabinet are outside input: only bare file names, or a bare file name inside one bare folder
// name ("flash\ruffle.js", a component's files), are unpacked, never a path that could reach
// outside the folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

// The library that reads cabinets, loaded on first use, and its Debian package.
inline constexpr const char* kCabinetLibrary = "libgcab-1.0.so.0";
inline constexpr const char* kCabinetPackage = "libgcab-1.0-0";
bool CabinetReaderAvailable();

struct CabinetEntry {
    std::string name;
    std::uint32_t size = 0;
};

struct CabinetListing {
    std::vector<CabinetEntry> entries;
    std::string problem;  // empty when the cabinet could be read
};

// A name that unpacks inside the target folder: not empty, no "/" or "\", not "." or "..",
// no control character.
bool IsSafeCabinetName(std::string_view name);

// A name that unpacks inside the target folder: a safe name, or a safe folder name, "\" and a
// safe name (one level only).
bool IsSafeCabinetPath(std::string_view name);

// The folder part of "folder\name", empty for a bare name.
std::string CabinetFolderOf(std::string_view name);

CabinetListing ListCabinet(const std::string& cabinetPath);

// Unpacks every file of the cabinet into `folder` (which must exist and is expected to be
// fresh; a file inside a folder name lands in that subfolder). Refuses the whole cabinet,
// before writing anything, when a name is unsafe, appears twice or is both a file and a folder;
// afterwards every file must have the length the cabinet gives. Returns the problem, empty on
// success; on failure the files and subfolders already unpacked are removed.
std::string ExtractCabinet(const std::string& cabinetPath, const std::string& folder);

}  // namespace tess
