/*
 * Builds the --json text by hand as concatenated strings. For a built file it writes the three
 * payload tables, the option entries both raw and decoded, and the logo record; for a project it
 * writes slides, songs and options. Rows become arrays of strings through JsonRows, and option
 * lists become objects through JsonStringObject, which merges repeated keys. Slide and song rows
 * are first cut down to their stored fields by StoredFields.
 */
#include "tools/tessinfo/json_output.h"

#include <array>

#include "common/records.h"
#include "tools/tessinfo/json_text.h"
#include "tools/tessinfo/option_meaning.h"

namespace tess::info {

namespace {

// The stored fields only: the player's failure marks are not part of the file.
template <size_t Stored, typename Row>
std::vector<std::array<std::string, Stored>> StoredFields(const std::vector<Row>& table) {
    std::vector<std::array<std::string, Stored>> rows;
    rows.reserve(table.size());
    for (const Row& row : table) {
        std::array<std::string, Stored>& stored = rows.emplace_back();
        // Copies the first Stored fields of each row, so every Row must hold at least Stored
        // strings.
        std::copy(row.begin(), row.begin() + Stored, stored.begin());
    }
    return rows;
}

}  // namespace

std::string BuiltFileJson(const std::optional<PayloadTables>& tables) {
    if (!tables)
        return "{\"payload\": false}\n";
    std::string out = "{\n  \"payload\": true,\n";
    out += "  \"slides\": " + JsonRows(StoredFields<kPayloadSlideFieldCount>(tables->SlideTable)) +
           ",\n";
    out += "  \"songs\": " + JsonRows(StoredFields<kPayloadSongFieldCount>(tables->MusicTable)) +
           ",\n";
    // Background rows are written whole, with no fields cut.
    out += "  \"backgrounds\": " + JsonRows(tables->BackTable) + ",\n";
    const auto options = BuiltFileOptions(*tables);
    out += "  \"options\": " + JsonStringObject(options) + ",\n";
    // decodedOptions uses the same keys as options, with each value run through MeaningOf, so an
    // unknown key still appears with its text unescaped.
    out += "  \"decodedOptions\": " + JsonStringObject(DecodedOptions(options)) + ",\n";
    out += "  \"logo\": ";
    if (tables->HasLogo()) {
        const LogoRecord& logo = *tables->Logo;
        // The logo is printed as an array of exactly three strings: path, size, offset.
        std::array<std::string, 3> fields{logo.Path, logo.Size, logo.Offset};
        out += JsonStringArray(fields);
    } else {
        out += "null";
    }
    // The logo is the last member, so it takes no trailing comma.
    return out + "\n}\n";
}

std::string ProjectJson(const ProjectInfo& info) {
    std::string out = "{\n  \"project\": true,\n";
    out += "  \"slides\": " + JsonRows(info.project.slides) + ",\n";
    out += "  \"songs\": " + JsonRows(info.project.songs) + ",\n";
    out += "  \"options\": " + JsonStringObject(info.options) + ",\n";
    out += "  \"decodedOptions\": " + JsonStringObject(DecodedOptions(info.options)) + "\n}\n";
    return out;
}

}  // namespace tess::info
