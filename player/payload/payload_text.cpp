#include "player/payload/payload_text.h"

#include "common/error_report.h"
#include "common/records.h"

namespace tess {

namespace {

void AppendField(std::string& line, std::string_view field) {
    if (field.find_first_of(";\r\n") != std::string_view::npos)
        throw TessError(errInvalidCall,
                        "Invalid procedure call (a record field holds \";\" or a "
                        "line break: \"" +
                            std::string(field) + "\")");
    line += field;
    line += ';';
}

std::string RecordLine(std::span<const std::string> fields, size_t expected) {
    if (fields.size() != expected)
        throw TessError(errInvalidCall, "Invalid procedure call (" + std::to_string(fields.size()) +
                                            " record fields of " + std::to_string(expected) + ")");
    std::string line;
    for (const std::string& field : fields)
        AppendField(line, field);
    return line;
}

std::string LabelPath(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == ';' || c == '\r' || c == '\n')
            c = '_';
    return out;
}

std::string SizeAndOffset(std::int64_t size, std::int32_t offset) {
    return std::to_string(size) + ";" + std::to_string(offset) + ";";
}

}  // namespace

std::string SlideLine(std::span<const std::string> fields, std::optional<std::int32_t> offset) {
    std::string line = RecordLine(fields, kSlideFieldCount);
    if (offset)
        line += std::to_string(*offset) + ";";
    return line;
}

std::string SongLine(std::span<const std::string> fields, std::int32_t offset) {
    return RecordLine(fields, kSongFieldCount) + std::to_string(offset) + ";";
}

std::string BackgroundLine(std::string_view slideNumber, std::string_view path, std::int64_t size,
                           std::int32_t offset) {
    std::string line;
    AppendField(line, slideNumber);
    return line + LabelPath(path) + ";" + SizeAndOffset(size, offset);
}

std::string LogoLine(std::string_view path, std::int64_t size, std::int32_t offset) {
    return "LogoFileName:" + LabelPath(path) + ";" + SizeAndOffset(size, offset);
}

std::string EndLine(std::int32_t textStart) {
    return std::string(kEndLinePrefix) + ";;" + std::to_string(textStart) + ";";
}

std::vector<std::string> ComposeIndexLines(const PayloadIndexLines& index) {
    std::vector<std::string> lines;
    lines.reserve(index.SlideLines.size() + index.SongLines.size() + index.BackgroundLines.size() +
                  index.OptionLines.size() + 3);
    lines.insert(lines.end(), index.SlideLines.begin(), index.SlideLines.end());
    lines.emplace_back(kMusicMarker);
    lines.insert(lines.end(), index.SongLines.begin(), index.SongLines.end());
    lines.emplace_back(kBackPictureMarker);
    lines.insert(lines.end(), index.BackgroundLines.begin(), index.BackgroundLines.end());
    lines.emplace_back(kOptionsMarker);
    lines.insert(lines.end(), index.OptionLines.begin(), index.OptionLines.end());
    return lines;
}

}  // namespace tess
