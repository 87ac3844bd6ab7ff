// The extractor stub as tesspack carries it: the static stub program followed by zero bytes,
// generated from the built stub into the build tree.
#pragma once

#include <cstddef>

namespace tess {

inline constexpr std::size_t kStubBlockSize = 28672;

extern const unsigned char kStubBlock[kStubBlockSize];

}  // namespace tess
