// The Flash runtime's files (Ruffle: its script and WebAssembly) are an optional component,
// found at run time: the folder named by $TESSAVUE_FLASH_RUNTIME alone when that is set, else
// tessavue/flash/ in the XDG data folders, else beside the program (../share/tessavue/flash,
// which is also where a build tree keeps them). Standard C++ only.
#pragma once

#include <string>
#include <vector>

namespace tess::render {

inline constexpr const char* kFlashRuntimeVariable = "TESSAVUE_FLASH_RUNTIME";
inline constexpr const char* kFlashRuntimeScript = "ruffle.js";

// The folders looked in, in order, for a program in `programFolder`.
std::vector<std::string> FlashRuntimeFolders(const std::string& programFolder);

// True when `folder` holds the runtime's script and at least one WebAssembly file.
bool HoldsFlashRuntime(const std::string& folder);

// The first folder that holds the runtime, or empty text when none does.
std::string FindFlashRuntime(const std::string& programFolder);

}  // namespace tess::render
