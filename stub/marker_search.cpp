/*
 * Finds the last place of the marker by reading the file backwards in chunks of up to 4096
 * candidate positions, each read with the 11 bytes the lowest and highest candidates need.
 */
#include "stub/marker_search.h"

#include <string.h>

namespace tess::stub {

const char kMarkerHead[5] = "[EXT";
const char kMarkerTail[8] = "RACTOR]";

namespace {

// Each read covers this many candidate positions plus the 10 bytes the last one needs.
constexpr uint64_t kSearchChunk = 4096;

bool MarkerAt(const unsigned char* bytes) {
    return memcmp(bytes, kMarkerHead, kMarkerHeadLength) == 0 &&
           memcmp(bytes + kMarkerHeadLength, kMarkerTail, kMarkerLength - kMarkerHeadLength) == 0;
}

}  // namespace

StubStatus FindDirectoryMarker(const ByteSource& source, uint64_t length, uint64_t* marker) {
    // Position 0 is never a candidate, so at least 12 bytes are needed.
    if (length < kMarkerLength + 1) {
        return StubStatus::NoFiles;
    }
    unsigned char window[kSearchChunk + kMarkerLength];
    uint64_t highest = length - kMarkerLength;  // candidates left: 1 .. highest
    while (highest >= 1) {
        // For a length of 10000: highest 9989, lowest 5894, 4106 bytes read; the next chunk ends
        // at 5893.
        uint64_t lowest = highest >= kSearchChunk ? highest - kSearchChunk + 1 : 1;
        uint64_t wanted = highest - lowest + kMarkerLength;
        ssize_t got = source.ReadAt(lowest, window, wanted);
        if (got < 0) {
            return StubStatus::IoError;
        }
        if (static_cast<uint64_t>(got) < wanted) {
            return StubStatus::ReadPastEnd;
        }
        // Walks downwards, so the first hit is the highest one.
        for (uint64_t p = highest + 1; p-- > lowest;) {
            if (MarkerAt(window + (p - lowest))) {
                *marker = p;
                return StubStatus::Ok;
            }
        }
        highest = lowest - 1;
    }
    return StubStatus::NoFiles;
}

}  // namespace tess::stub
