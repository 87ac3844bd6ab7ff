// CleanPath: the shared path clean-up of maker and player.
#pragma once

#include <string>
#include <string_view>

namespace tess {

enum class PathMode { Local, Url };

// Local mode: a leading "//" is kept (a network path), every other doubled "/" becomes one
// in two passes, so runs of up to four collapse. URL mode: the same, but the "//" after
// "http:" or "https:" stays.
std::string CleanPath(std::string_view path, PathMode mode = PathMode::Local);

}  // namespace tess
