// The end of an archive is outside input to the extractor: any bytes must be searched and read
// without reading or writing out of bounds, and whatever reads as a directory must keep every
// entry name inside the extraction folder.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "stub/directory_reader.h"
#include "stub/marker_search.h"

namespace {

struct Bytes {
    const uint8_t* data;
    size_t size;
};

ssize_t ReadBytes(void* context, uint64_t offset, void* buffer, size_t size) {
    const Bytes* bytes = static_cast<const Bytes*>(context);
    if (offset >= bytes->size) {
        return 0;
    }
    size_t count = size < bytes->size - offset ? size : bytes->size - offset;
    std::memcpy(buffer, bytes->data + offset, count);
    return static_cast<ssize_t>(count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tess::stub;
    Bytes bytes{data, size};
    ByteSource source{&ReadBytes, &bytes};
    uint64_t marker = 0;
    if (FindDirectoryMarker(source, size, &marker) != StubStatus::Ok) {
        return 0;
    }
    if (marker < 1 || marker + kMarkerLength > size) {
        std::abort();
    }
    DirectorySummary summary;
    if (ScanDirectory(source, marker + kMarkerLength, &summary) != StubStatus::Ok) {
        return 0;
    }
    DirectoryReader reader(source, marker + kMarkerLength);
    char name[kLineRoom];
    char folder[kLineRoom];
    if (reader.ReadHeader(name, folder) != StubStatus::Ok) {
        std::abort();
    }
    uint64_t count = 0;
    for (bool atEnd = false;;) {
        uint64_t entrySize = 0;
        if (reader.ReadEntry(name, &entrySize, &atEnd) != StubStatus::Ok) {
            std::abort();
        }
        if (atEnd) {
            break;
        }
        if (!IsSafeEntryName(name) || std::strlen(name) > kLineMax) {
            std::abort();
        }
        ++count;
    }
    if (count != summary.entryCount) {
        std::abort();
    }
    return 0;
}
