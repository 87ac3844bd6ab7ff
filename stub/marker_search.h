// Finding the archive's directory: the last place of the 11-byte marker, searched from the end.
#pragma once

#include <stdint.h>

#include "stub/byte_source.h"
#include "stub/stub_status.h"

namespace tess::stub {

// The marker is only ever held as these two pieces, so the stub's own image never contains it
// whole and the search cannot stop inside the stub.
extern const char kMarkerHead[5];  // the first 4 bytes
extern const char kMarkerTail[8];  // the next 7 bytes
inline constexpr uint64_t kMarkerHeadLength = 4;
inline constexpr uint64_t kMarkerLength = 11;

// The highest position p, 1 <= p <= length - 11, where the marker begins. NoFiles when there is
// none, IoError when a read fails, ReadPastEnd when a read returns less than asked.
StubStatus FindDirectoryMarker(const ByteSource& source, uint64_t length, uint64_t* marker);

}  // namespace tess::stub
