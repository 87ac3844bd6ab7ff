// Where the extractor reads its archive from: a plain function pointer and a context, so that the
// stub needs no C++ run-time library and tests can read from memory.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

namespace tess::stub {

struct ByteSource {
    // Reads up to `size` bytes at `offset`: the count read (0 past the end), -1 when it fails.
    ssize_t (*readAt)(void* context, uint64_t offset, void* buffer, size_t size);
    void* context;

    ssize_t ReadAt(uint64_t offset, void* buffer, size_t size) const {
        return readAt(context, offset, buffer, size);
    }
};

}  // namespace tess::stub
