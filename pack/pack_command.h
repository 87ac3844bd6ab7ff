// The generator's command-line mode: carry the named files into one archive, without a window.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "pack/command_line.h"

namespace tess::pack {

// A warning box: title and text.
using Warn = std::function<void(const std::string& title, const std::string& text)>;

// Every file that cannot be opened or is empty is left out with the warning "File Error",
// "Could not open <path>."; the rest are carried in order under their bare names. Throws
// TessError when the archive cannot be written or a line of its directory could not be read
// back by the stub; no archive is left behind then.
void RunCommandLine(const PackRequest& request, std::span<const unsigned char> stubBlock,
                    const Warn& warn);

// The texts of the warnings both modes give for a file that cannot be carried.
inline constexpr const char* kFileErrorTitle = "File Error";
std::string CouldNotOpenText(const std::string& path);
std::string CannotStoreNameText(const std::string& path);

// Throws TessError when the stub could not read `line` back as it is.
void RequireStorableLine(const std::string& line, const char* what);

}  // namespace tess::pack
