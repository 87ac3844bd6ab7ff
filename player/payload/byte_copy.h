// Moving a range of one file into another in bounded memory: the kernel copies when it can
// (copy_file_range), otherwise a fixed buffer does; never a buffer of the item's size.
#pragma once

#include <cstdint>
#include <functional>

namespace tess {

inline constexpr std::int64_t kCopyChunkSize = 1 << 20;

// Copies `size` bytes from `offset` of `inFd` to the current position of `outFd`. Between
// chunks `stopRequested` (when set) runs; when it returns true the copy ends early and false is
// returned. Throws TessError on a read or write failure and when the source ends early.
bool CopyRange(int inFd, std::int64_t offset, std::int64_t size, int outFd,
               const std::function<bool()>& stopRequested = {});

}  // namespace tess
