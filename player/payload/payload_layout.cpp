/*
 * Encodes and decodes the 15-byte trailer that records where the text section begins, turns a file
 * length and the trailer's digit field into the span the reader loads, and cuts that text into
 * lines and slide, song, background and option ranges. The writer emits the trailer with
 * EncodeTrailer, and the reader passes LocateTextSection's span to SplitPayloadText.
 */
#include "player/payload/payload_layout.h"

#include <limits>

#include "common/records.h"
#include "common/text.h"

namespace tess {

std::string EncodeTrailer(std::int32_t textStart) {
    std::string digits = std::to_string(textStart);
    // For 1234 the field becomes "1234" and six blanks, so the trailer is 4 + 10 + 1 = 15 bytes
    // and its digits begin 11 bytes before the end.
    digits.resize(kTrailerDigitsSize, ' ');
    std::string trailer;
    trailer.reserve(kTrailerSize);
    trailer += '\x08';
    trailer += '\0';
    trailer += '\x0b';
    trailer += '\0';
    trailer += digits;
    trailer += '\0';
    return trailer;
}

std::optional<std::int32_t> DecodeTrailerDigits(std::string_view digitField) {
    std::string_view digits = TrimBlanks(digitField);
    if (digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<TextSpan> LocateTextSection(std::int64_t fileLength, std::string_view digitField) {
    if (fileLength < kTrailerDigitsFromEnd)
        return std::nullopt;
    std::optional<std::int32_t> start = DecodeTrailerDigits(digitField);
    if (!start)
        return std::nullopt;
    // Example: a 5000-byte file whose trailer says 4000 gives 5000 - 4000 - 15 - 4 = 981 bytes; a
    // start past the text's end gives a negative length.
    std::int64_t length = fileLength - *start - kTrailerSize - kTextTailSize;
    if (length < 0)
        return std::nullopt;
    return TextSpan{*start, length};
}

namespace {

std::string_view TextBeforeSemicolon(std::string_view line) {
    return line.substr(0, line.find(';'));
}

}  // namespace

PayloadSections SplitPayloadText(std::string_view text) {
    PayloadSections sections;
    size_t start = 0;
    while (true) {
        size_t at = text.find(kCrLf, start);
        if (at == std::string_view::npos) {
            sections.Lines.push_back(text.substr(start));
            break;
        }
        sections.Lines.push_back(text.substr(start, at - start));
        start = at + kCrLf.size();
    }

    const int lastLine = static_cast<int>(sections.Lines.size()) - 1;
    int music = 0;
    int background = 0;
    int options = lastLine;
    // Only lines before the first options marker are searched; a repeated music or background
    // marker keeps the later one, and a missing one leaves 0.
    for (int i = 0; i <= lastLine; ++i) {
        std::string_view head = TextBeforeSemicolon(sections.Lines[i]);
        if (head == kOptionsMarker) {
            options = i;
            break;
        }
        if (head == kMusicMarker)
            music = i;
        else if (head == kBackPictureMarker)
            background = i;
    }
    // Example: slide, slide, music marker, song, background marker, picture, options marker,
    // option, end line give Slides [0,2), Songs [3,4), Backgrounds [5,6), Options [7,8), leaving
    // the end line in no range.
    sections.Slides = {0, music};
    sections.Songs = {music + 1, background};
    sections.Backgrounds = {background + 1, options};
    sections.Options = {options + 1, lastLine};
    return sections;
}

}  // namespace tess
