// TotalFileSize: the expected size of a built file, shown in the maker's status bar and used by
// nothing that must be exact (the player template's size is only estimated).
#pragma once

#include <string>

#include "common/project_model.h"

namespace tess {

inline constexpr long long kTemplateSizeEstimate = 270000;
inline constexpr long long kPackageSizeEstimate = 1310000;

// The media sizes of both lists plus kTemplateSizeEstimate. A slide counts its converted copy
// (TempName) when `autoConvert` is on and the copy exists; otherwise, with `recount`, the
// length of its file on disk (nothing when it is missing), else its SizeValue. Songs always
// count their SizeValue.
long long TotalFileSize(const Project& project, bool recount, bool autoConvert);

// "SCR Size: " + the size + 11 blanks + "[Package: " + the package size + "]".
std::string SizeEstimateText(long long totalFileSize);

}  // namespace tess
