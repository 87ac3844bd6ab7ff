// Where a stored item lies in the built file, from the size and offset texts of its index line,
// checked against the file's length before a byte is read.
#pragma once

#include <cstdint>
#include <string_view>

namespace tess {

struct StoredRange {
    std::int64_t Offset = 0;
    std::int64_t Size = 0;
};

// Both numbers are read leniently as record fields are, and must fit in 32 bits; a size of 0
// needs no offset. A negative number or a range that does not lie inside the file throws
// TessError ("Bad record number"); a number beyond 32 bits throws "Overflow".
StoredRange CheckedStoredRange(std::string_view sizeText, std::string_view offsetText,
                               std::int64_t fileLength);

}  // namespace tess
