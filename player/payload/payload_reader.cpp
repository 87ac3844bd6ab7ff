/*
 * Turns a built file's text section into PayloadTables. ReadPayload finds the section through the
 * trailer, reads it in one piece and hands it to ParsePayloadText. That function splits it,
 * applies the option lines first and then fills the slide, song and background tables line by
 * line. FillRow cuts each line at ";" and FillTable decodes and unescapes the fields. The
 * remaining functions derive the default file path, the settings' application name and the shuffle
 * flags.
 */
#include "player/payload/payload_reader.h"

#include <span>

#include "common/clean_path.h"
#include "common/error_report.h"
#include "common/record_text.h"
#include "common/text.h"
#include "player/payload/file_io.h"
#include "player/payload/payload_layout.h"
#include "player/payload/saver_options.h"

namespace tess {

namespace {

// Fills the leading fields of `row` from the ";"-separated parts of the line; a line with fewer
// parts than `needed` fails the whole reading.
void FillRow(std::string_view line, std::span<std::string> row, size_t needed,
             std::string_view what, int lineNumber) {
    // A line ending in ";" counts one more, empty part: "a;b;" gives 3 parts. Parts past `needed`
    // are counted but not stored, and row fields past `needed` keep their empty default.
    size_t part = 0;
    size_t start = 0;
    while (true) {
        size_t at = line.find(';', start);
        std::string_view piece =
            line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (part < needed)
            row[part] = piece;
        ++part;
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    // The reported line number is one-based within the text section.
    if (part < needed)
        throw TessError(errSubscriptOutOfRange, "Subscript out of range (" + std::string(what) +
                                                    " line " + std::to_string(lineNumber + 1) +
                                                    " has " + std::to_string(part) + " fields of " +
                                                    std::to_string(needed) + ")");
}

// The build escapes ";" and line breaks in any field (AppendRecordField); every field but a
// slide's caption gets its text back here. Captions stay escaped, as the lists hold them, and
// are restored where they are shown.
inline constexpr size_t kNoEscapedField = static_cast<size_t>(-1);

template <typename Row>
void FillTable(const PayloadSections& sections, LineRange range, size_t needed,
               std::string_view what, std::vector<Row>& table, size_t keptEscaped) {
    table.reserve(range.Count());
    std::string decoded;
    for (int i = range.First; i < range.End; ++i) {
        Row& row = table.emplace_back();
        std::string_view line = sections.Lines[i];
        // Lines are nearly always valid UTF-8 already; only Windows text needs a converted copy.
        if (!IsValidUtf8(line)) {
            // `decoded` is reused for every line; the view into it only has to last until FillRow
            // has copied the pieces into the row.
            decoded = DecodeLine(line);
            line = decoded;
        }
        FillRow(line, row, needed, what, i);
        for (size_t field = 0; field < needed; ++field)
            if (field != keptEscaped)
                RestoreRecordField(row[field]);
    }
}

std::string_view FileNameOf(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view WithoutExtension(std::string_view name) {
    size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

}  // namespace

PayloadTables ParsePayloadText(std::string_view text, bool configureOnly) {
    PayloadSections sections = SplitPayloadText(text);
    PayloadTables tables;
    // Options come first, so a configure-only read returns with them and empty tables; every
    // option line goes through DecodeLine, without the UTF-8 check the table lines get.
    for (int i = sections.Options.First; i < sections.Options.End; ++i)
        ApplyOptionLine(DecodeLine(sections.Lines[i]), tables);
    if (configureOnly)
        return tables;
    FillTable(sections, sections.Slides, kPayloadSlideFieldCount, "slide", tables.SlideTable,
              kSlideMessage);
    FillTable(sections, sections.Songs, kPayloadSongFieldCount, "song", tables.MusicTable,
              kNoEscapedField);
    FillTable(sections, sections.Backgrounds, kBackgroundFieldCount, "background picture",
              tables.BackTable, kNoEscapedField);
    return tables;
}

std::optional<PayloadTables> ReadPayload(const std::string& path, bool configureOnly) {
    try {
        UniqueFd file = OpenForReading(path);
        std::int64_t length = FileLength(file.Get());
        // A file shorter than the digit field's distance from the end cannot hold a trailer.
        if (length < kTrailerDigitsFromEnd)
            return std::nullopt;
        std::string digits = ReadAt(file.Get(), length - kTrailerDigitsFromEnd, kTrailerDigitsSize);
        std::optional<TextSpan> span = LocateTextSection(length, digits);
        if (!span)
            return std::nullopt;
        std::string text = ReadAt(file.Get(), span->Start, span->Length);
        // The text is already an owned string, so the file can be closed before parsing.
        file.Close();
        return ParsePayloadText(text, configureOnly);
    } catch (...) {
        RethrowChained("Decompiler", "StartSaver");
    }
}

std::string ProgramAppName(const std::string& programPath) {
    // Only the last extension is removed: "tools/tess.v2.bin" gives "tess.v2".
    return std::string(WithoutExtension(FileNameOf(programPath)));
}

std::string DefaultSaverPath(const std::string& programPath) {
    std::string_view path = programPath;
    size_t slash = path.find_last_of('/');
    // Example: "/opt/show/tess.bin" gives "/opt/show/tess.scr"; a bare "tess" gives "./tess.scr"
    // before CleanPath.
    std::string folder(slash == std::string_view::npos ? "." : path.substr(0, slash));
    return CleanPath(folder + "/" + ProgramAppName(programPath) + ".scr");
}

ShuffleFlags ReadShuffleFlags(const SaverOptions& options, const SettingsStore& store,
                              const std::string& app) {
    auto userSetting = [&](const std::string& key) {
        // A stored value that reads as exactly 1 counts as on; anything else, including the
        // default "0", is off.
        return LenientNumber(store.Read(app, "frmConfigure", key, "0")) == 1.0;
    };
    ShuffleFlags flags;
    // The && short-circuits, so the store is not read for a switch the build does not allow.
    flags.ShuffleSlidesOn = options.ShuffleSlides == 1 && userSetting("ShuffleSlides");
    flags.ShuffleMusicOn = options.ShuffleMusic == 1 && userSetting("ShuffleMusic");
    return flags;
}

}  // namespace tess
