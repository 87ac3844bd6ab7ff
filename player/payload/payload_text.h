// The lines of a built file's text section, built in one place for the screensaver build and
// the tests: record lines with their offsets, the background and logo lines, the end line, and
// the order in which they are written with the three marker lines.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

// The 40 slide fields, each followed by ";", then the media offset and ";" for a slide with
// media (none for a blank slide). Fields are joined as every record line is (AppendRecordField:
// a stray ";" or line break becomes its escape token). A wrong field count throws TessError.
std::string SlideLine(std::span<const std::string> fields, std::optional<std::int32_t> offset);

// The 8 song fields, each followed by ";", then the offset and ";".
std::string SongLine(std::span<const std::string> fields, std::int32_t offset);

// slide number;path;size;offset; with the number and path joined as record fields.
std::string BackgroundLine(std::string_view slideNumber, std::string_view path, std::int64_t size,
                           std::int32_t offset);

// "LogoFileName:" + path;size;offset; with the path joined as a record field.
std::string LogoLine(std::string_view path, std::int64_t size, std::int32_t offset);

// "END OF Screensaver;" + the reserved empty field + ";" + the text start + ";".
std::string EndLine(std::int32_t textStart);

struct PayloadIndexLines {
    std::vector<std::string> SlideLines;
    std::vector<std::string> SongLines;
    std::vector<std::string> BackgroundLines;
    // The options block as SaveOptions writes it in build mode: the options marker line, the
    // option lines and the logo line, each ended by CR LF. Appended as it is.
    std::string OptionsBlock;
};

// The text section up to the end line, in file order: slide lines, the music marker, song
// lines, the background marker, background lines (each ended by CR LF; both markers always
// written, also for empty lists), then the options block.
std::string ComposeIndexText(const PayloadIndexLines& index);

}  // namespace tess
