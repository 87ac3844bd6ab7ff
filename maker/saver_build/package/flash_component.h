// The Flash component of a package: the Flash runtime's folder (Ruffle's script, its
// WebAssembly and licences). A package carries the folder's files under one folder name inside
// the cabinet, and the setup program installs them where the player looks for the runtime.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tess {

// The component's folder name inside the cabinet and in the setup list's file line.
inline constexpr std::string_view kFlashComponentFolder = "flash";

// Where the maker finds the runtime by default: the player's own lookup for a program in
// `makerFolder`; when no folder holds it, the first folder of that lookup (so that the missing
// component is named and looked for, not taken as never configured).
std::string DefaultFlashComponentLocation(const std::string& makerFolder);

// The files a package carries of the folder, sorted by name: its regular files, and links
// that lead to a regular file inside the folder. Subfolders and anything outside are left out.
std::vector<std::string> FlashComponentFiles(const std::string& folder);

// Ruffle's version from the folder's npm package.json ("version"), else from the build
// information in ruffle.js (versionNumber); "?" when neither tells.
std::string FlashComponentVersion(const std::string& folder);

// Orders two version texts part by part ("0.10.0" after "0.9.1"; numbers as numbers, other
// parts as text). Negative, zero or positive as a is older, the same or newer.
int CompareVersions(std::string_view a, std::string_view b);

}  // namespace tess
