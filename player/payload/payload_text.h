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
// media (none for a blank slide). A field holding ";" or a line break would shift every field
// after it when read back, so it throws TessError instead; so does a wrong field count.
std::string SlideLine(std::span<const std::string> fields, std::optional<std::int32_t> offset);

// The 8 song fields, each followed by ";", then the offset and ";".
std::string SongLine(std::span<const std::string> fields, std::int32_t offset);

// slide number;path;size;offset; — the path is only a label for its extension and name, so a
// ";" or line break in it is written as "_" rather than breaking the line.
std::string BackgroundLine(std::string_view slideNumber, std::string_view path, std::int64_t size,
                           std::int32_t offset);

// "LogoFileName:" + path;size;offset; with the path treated as in BackgroundLine.
std::string LogoLine(std::string_view path, std::int64_t size, std::int32_t offset);

// "END OF Screensaver;" + the reserved empty field + ";" + the text start + ";".
std::string EndLine(std::int32_t textStart);

struct PayloadIndexLines {
    std::vector<std::string> SlideLines;
    std::vector<std::string> SongLines;
    std::vector<std::string> BackgroundLines;
    // The option lines of the options block as the build writes them, without the options
    // marker, followed by the logo line when a logo is stored.
    std::vector<std::string> OptionLines;
};

// Every line before the end line, in file order, with the music, background and options
// markers (always written, also for empty lists).
std::vector<std::string> ComposeIndexLines(const PayloadIndexLines& index);

}  // namespace tess
