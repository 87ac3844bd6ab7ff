// The built-in empty Flash movie that idle Flash hosts load: 28 bytes, one black frame.
#pragma once

#include <array>
#include <string>

#include "common/temp_files.h"

namespace tess {

extern const std::array<unsigned char, 28> kEmptyMovie;

// A new "swf" temporary file in `tempFolder` holding the movie; its path, also when writing
// failed (the file is then left empty), or empty text when no file could be made.
std::string WriteEmptyMovie(TempFiles& tempFiles, const std::string& tempFolder);

}  // namespace tess
