/*
 * Builds each line of the text section in the form the reader splits at ";": record lines checked
 * for their field count, size-and-offset tails, the logo and end lines. ComposeIndexText joins the
 * lists with the two markers ahead of the options block, and PayloadWriter::Finish adds the end
 * line and trailer.
 */
#include "player/payload/payload_text.h"

#include "common/error_report.h"
#include "common/record_text.h"
#include "common/records.h"

namespace tess {

namespace {

std::string RecordLine(std::span<const std::string> fields, size_t expected) {
    if (fields.size() != expected)
        throw TessError(errInvalidCall, "Invalid procedure call (" + std::to_string(fields.size()) +
                                            " record fields of " + std::to_string(expected) + ")");
    std::string line;
    for (const std::string& field : fields)
        AppendRecordField(line, field);
    return line;
}

std::string SizeAndOffset(std::int64_t size, std::int32_t offset) {
    // Example: size 2048 at offset 512 becomes "2048;512;".
    return std::to_string(size) + ";" + std::to_string(offset) + ";";
}

}  // namespace

std::string SlideLine(std::span<const std::string> fields, std::optional<std::int32_t> offset) {
    std::string line = RecordLine(fields, kSlideFieldCount);
    // A blank slide gets no offset field, so its line ends right after the last record field's
    // ";".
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
    AppendRecordField(line, slideNumber);
    AppendRecordField(line, path);
    return line + SizeAndOffset(size, offset);
}

std::string LogoLine(std::string_view path, std::int64_t size, std::int32_t offset) {
    std::string line = "LogoFileName:";
    AppendRecordField(line, path);
    return line + SizeAndOffset(size, offset);
}

std::string EndLine(std::int32_t textStart) {
    // With start 4000 the line ends ";;4000;". After its CR LF the reader's text stops 4 bytes
    // early, dropping "0;" and the CR LF.
    return std::string(kEndLinePrefix) + ";;" + std::to_string(textStart) + ";";
}

std::string ComposeIndexText(const PayloadIndexLines& index) {
    std::string text;
    auto appendLine = [&text](std::string_view line) {
        text += line;
        text += kCrLf;
    };
    for (const std::string& line : index.SlideLines)
        appendLine(line);
    appendLine(kMusicMarker);
    for (const std::string& line : index.SongLines)
        appendLine(line);
    appendLine(kBackPictureMarker);
    for (const std::string& line : index.BackgroundLines)
        appendLine(line);
    // The options block ends in its own CR LF, so the end line that Finish adds starts on a new
    // line.
    text += index.OptionsBlock;
    return text;
}

}  // namespace tess
