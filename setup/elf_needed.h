// The shared libraries a program names as needed (the DT_NEEDED entries of its ELF dynamic
// section), read from the file without loading it: a built show is the player with its media
// appended, and which player it is (with or without the web view) shows in what it links.
#pragma once

#include <string>
#include <vector>

namespace tess::setup {

// Empty when the file is not a 64-bit little-endian ELF program or names nothing.
std::vector<std::string> NeededLibraries(const std::string& programPath);

}  // namespace tess::setup
