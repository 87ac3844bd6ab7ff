/*
 * Prints the plain-text report of a built file or a project. It starts with a summary line of
 * counts, then gives one line per slide, song and background picture, then the options with their
 * decoded meanings. Built-file rows are indexed directly. Project records go through Field, which
 * gives empty text for a missing field. Both kinds share PrintOptions, which is fed either by
 * BuiltFileOptions or by the pairs that ReadProjectFile built.
 */
#include "tools/tessinfo/listing.h"

#include "common/records.h"
#include "common/text.h"
#include "tools/tessinfo/option_meaning.h"

namespace tess::info {

namespace {

std::string Counted(size_t count, std::string_view one, std::string_view many) {
    // The singular is used for exactly one: 0 gives "0 slides", 1 gives "1 slide", 2 gives "2
    // slides".
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

bool IsBlank(const SlideRow& slide) {
    // A slide counts as blank only when both its name and its folder match the blank markers; such
    // slides are printed without size or offset.
    return slide[kSlideName] == kBlankName && slide[kSlideFolder] == kBlankFolder;
}

std::string_view Field(const Record& record, size_t index) {
    // Project records may be shorter than the requested index; those fields print as empty text
    // instead of being read past the end.
    return index < record.size() ? std::string_view(record[index]) : std::string_view();
}

// What each option means; a text of several lines continues under its first line.
void PrintOptions(std::ostream& out,
                  const std::vector<std::pair<std::string, std::string>>& options) {
    out << "Options:\n";
    for (const auto& [key, raw] : options) {
        OptionMeaning meaning = MeaningOf(key, raw);
        // Continuation lines line up under the value: two spaces, the label and ": " make the
        // label length plus 4. For the label Address, a second line starts 11 columns in.
        const std::string indent(meaning.label.size() + 4, ' ');
        out << "  " << meaning.label << ": " << ReplaceAll(meaning.value, "\n", "\n" + indent)
            << "\n";
    }
}

}  // namespace

void PrintBuiltFileListing(std::ostream& out, const std::string& file,
                           const PayloadTables& tables) {
    out << file << ": built file, " << Counted(tables.SlideTable.size(), "slide", "slides") << ", "
        << Counted(tables.MusicTable.size(), "song", "songs") << ", "
        << Counted(tables.BackTable.size(), "background picture", "background pictures")
        << (tables.HasLogo() ? ", logo" : ", no logo") << "\n";
    out << "Slides:\n";
    for (const SlideRow& slide : tables.SlideTable) {
        out << "  #" << slide[kSlideNumber] << "  ";
        if (IsBlank(slide))
            out << "Blank (background and caption only)\n";
        else
            out << slide[kSlideName] << "  " << slide[kSlideSizeValue] << " bytes at offset "
                << slide[kSlideOffset] << "\n";
    }
    out << "Songs:\n";
    for (const SongRow& song : tables.MusicTable)
        out << "  #" << song[kSongNumber] << "  " << song[kSongName] << "  " << song[kSongSizeValue]
            << " bytes at offset " << song[kSongOffset] << "\n";
    out << "Background pictures:\n";
    for (const BackRow& row : tables.BackTable)
        out << "  slide #" << row[kBackSlideNumber] << "  " << row[kBackPath] << "  "
            << row[kBackSize] << " bytes at offset " << row[kBackOffset] << "\n";
    // The logo file name is left out of this list and printed on its own line after it.
    PrintOptions(out, BuiltFileOptions(tables));
    if (tables.HasLogo())
        out << "Logo: " << tables.Logo->Path << "  " << tables.Logo->Size << " bytes at offset "
            << tables.Logo->Offset << "\n";
}

void PrintProjectListing(std::ostream& out, const std::string& file, const ProjectInfo& info) {
    const Project& project = info.project;
    // Only slides and songs are counted for a project; there are no background or logo counts.
    out << file << ": project file, " << Counted(project.slides.size(), "slide", "slides") << ", "
        << Counted(project.songs.size(), "song", "songs") << "\n";
    out << "Slides:\n";
    for (const Record& slide : project.slides)
        out << "  #" << Field(slide, kSlideNumber) << "  " << Field(slide, kSlideName) << "  in "
            << Field(slide, kSlideFolder) << "  " << Field(slide, kSlideSize) << "\n";
    out << "Songs:\n";
    for (const Record& song : project.songs)
        out << "  #" << Field(song, kSongNumber) << "  " << Field(song, kSongName) << "  in "
            << Field(song, kSongFolder) << "  " << Field(song, kSongSize) << "\n";
    PrintOptions(out, info.options);
}

}  // namespace tess::info
