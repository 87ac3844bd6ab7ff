// The layout of a built file's end: the 15-byte trailer that says where the text section
// starts, and the split of the text section into slide, song, background and option lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

inline constexpr std::int64_t kTrailerSize = 15;
inline constexpr std::int64_t kTrailerDigitsSize = 10;
// The digit field starts 11 bytes before the end (after the 4-byte tag and length).
inline constexpr std::int64_t kTrailerDigitsFromEnd = 11;
// The reader leaves out the end line's last digit, ";" and CR LF as well as the trailer.
inline constexpr std::int64_t kTextTailSize = 4;

// Tag 8, 0 (a text value follows), length 11, 0, the text start in ten blank-padded digits, 0.
std::string EncodeTrailer(std::int32_t textStart);

// The text start from the trailer's digit field: decimal digits with blanks around them;
// nullopt for anything else or a value beyond 32 bits.
std::optional<std::int32_t> DecodeTrailerDigits(std::string_view digitField);

struct TextSpan {
    std::int64_t Start = 0;
    std::int64_t Length = 0;
};

// Where the reader's text lies in a file of `fileLength` bytes whose digit field is given;
// nullopt when the file holds no payload (no number, a start outside the file, a negative
// length).
std::optional<TextSpan> LocateTextSection(std::int64_t fileLength, std::string_view digitField);

// Lines [First, End); empty when End <= First.
struct LineRange {
    int First = 0;
    int End = 0;
    int Count() const { return End > First ? End - First : 0; }
};

struct PayloadSections {
    std::vector<std::string_view> Lines;  // raw, split at CR LF; the last is the end line
    LineRange Slides;
    LineRange Songs;
    LineRange Backgrounds;
    LineRange Options;
};

// Splits the text and finds the marker lines by the text before each line's first ";". The
// views point into `text`.
PayloadSections SplitPayloadText(std::string_view text);

}  // namespace tess
