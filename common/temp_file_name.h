// Names of temporary files: "CRV" + counter in upper-case hexadecimal + "." + extension, and the
// search for a counter whose name is free.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tess {

inline constexpr long long kFirstTempCounter = 256;  // "CRV100"

// folder + "/CRV" + counter + "." + extension, cleaned with CleanPath. A "/" or NUL in the
// extension becomes "_": extensions come from names inside media files, and must not lead the
// file out of its folder.
std::string TempFileCandidate(std::string_view folder, long long counter,
                              std::string_view extension);

// The first counter from kFirstTempCounter on that `taken` rejects. Long runs of taken names are
// passed over in jumps: from 267 on it looks 10 ahead and jumps 11 when that one is taken; from
// 307 on it looks 5000, 1000, 500 and 50 ahead, jumping one further than the first taken one.
// Names skipped by a jump are never returned, but the returned name is always one `taken` refused.
long long FindFreeTempCounter(const std::function<bool(long long)>& taken);

}  // namespace tess
