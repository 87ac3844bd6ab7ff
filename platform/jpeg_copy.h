// "Auto-Convert Large Bitmaps to JPEG": a ".bmp" over 5000 bytes gets a JPEG copy in a
// temporary folder, which builds store and the editor shows in place of the bitmap.
#pragma once

#include <optional>
#include <string>

namespace tess {

// High enough that photographs keep their detail, low enough to shrink a bitmap several times.
inline constexpr int kJpegCopyQuality = 90;

// Writes the JPEG copy of a large bitmap into `folder` under a fresh temporary name and returns
// its path; nullopt when the file is no large bitmap or cannot be read or written (the caller
// then uses the bitmap itself).
std::optional<std::string> MakeJpegCopy(const std::string& path, const std::string& folder);

}  // namespace tess
