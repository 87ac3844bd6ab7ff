/*
 * Turns the size and offset texts of an index line into a range and checks the range against the
 * file length.
 */
#include "player/payload/stored_range.h"

#include <limits>
#include <string>

#include "common/error_report.h"
#include "common/text.h"

namespace tess {

namespace {

// Codes passed to TessError with the matching messages below.
constexpr int kErrOverflow = 6;
constexpr int kErrBadRecordNumber = 63;

// Reads at 64-bit width first, so a value beyond 32 bits is caught rather than wrapped; `what`
// only labels the message.
std::int32_t StoredNumber(std::string_view text, std::string_view what) {
    long long value = LenientInteger(text);
    if (value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min())
        throw TessError(kErrOverflow,
                        "Overflow (" + std::string(what) + " " + std::string(text) + ")");
    return static_cast<std::int32_t>(value);
}

}  // namespace

StoredRange CheckedStoredRange(std::string_view sizeText, std::string_view offsetText,
                               std::int64_t fileLength) {
    // Offset is parsed before size in the braced list, so an overflowing offset is reported first.
    StoredRange range{StoredNumber(offsetText, "offset"), StoredNumber(sizeText, "size")};
    // An empty item passes with any offset, even a negative one or one past the end.
    if (range.Size == 0)
        return range;
    // The sum is taken in 64 bits, so it cannot overflow; offset 90 with size 20 in a 100-byte
    // file throws.
    if (range.Size < 0 || range.Offset < 0 || range.Offset + range.Size > fileLength)
        throw TessError(kErrBadRecordNumber, "Bad record number (offset " +
                                                 std::to_string(range.Offset) + ", size " +
                                                 std::to_string(range.Size) + ", file length " +
                                                 std::to_string(fileLength) + ")");
    return range;
}

}  // namespace tess
