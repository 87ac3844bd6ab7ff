/*
 * Builds the player's payload tables from the open project for a test run. Each slide goes through
 * TableRow, which copies the record into a fixed-size row and sets its number. AddSlide also adds
 * a background row when the slide names a picture, and full runs copy songs the same way. Options
 * then take the loaded components and the run kind.
 */
#include "maker/core/test_run_tables.h"

#include <algorithm>
#include <string>

#include "common/records.h"
#include "common/text.h"

namespace tess::maker {

namespace {

// The row's own "#" text, or its place in the list when the row has none: the player shows
// no media for a record without a number.
std::string NumberText(const Record& record, int index) {
    if (!record.empty() && !TrimBlanks(record[0]).empty())
        return record[0];
    // index is 0-based, so the third row with no number reads "3".
    return std::to_string(index + 1);
}

template <typename Row>
Row TableRow(const Record& record, int index) {
    Row row{};
    // Copies only as many fields as both hold: extra record fields are dropped, and fields the
    // record lacks keep the values Row{} gave them.
    const std::size_t fields = std::min(record.size(), row.size());
    std::copy_n(record.begin(), fields, row.begin());
    // Field 0 is set after the copy, so a blank "#" copied from the record is replaced by the
    // row's place.
    row[0] = NumberText(record, index);
    return row;
}

void AddSlide(PayloadTables& tables, const Record& record, int index) {
    const SlideRow row = TableRow<SlideRow>(record, index);
    const std::string& back = row[kSlideBackPicture];
    // A blank value or "-1" means no background row, but the slide itself is added either way.
    if (!TrimBlanks(back).empty() && back != "-1")
        tables.BackTable.push_back({row[kSlideNumber], back, row[kSlideBackPictureSize], ""});
    tables.SlideTable.push_back(row);
}

}  // namespace

std::optional<PayloadTables> CollectTestRunTables(const ProjectDocument& document, TestRunKind kind,
                                                  int currentSlide,
                                                  const LoadedComponents& components) {
    const std::vector<Record>& slides = document.project.slides;
    PayloadTables tables;
    if (kind == TestRunKind::CurrentSlide) {
        // A current row of -1 (nothing selected) or one past the end gives nothing.
        if (currentSlide < 0 || currentSlide >= static_cast<int>(slides.size()))
            return std::nullopt;
        AddSlide(tables, slides[currentSlide], currentSlide);
    } else {
        for (int index = 0; index < static_cast<int>(slides.size()); ++index)
            AddSlide(tables, slides[index], index);
        const std::vector<Record>& songs = document.project.songs;
        for (int index = 0; index < static_cast<int>(songs.size()); ++index)
            tables.MusicTable.push_back(TableRow<SongRow>(songs[index], index));
    }
    // The one-slide run has always added a slide by now, so only a full run of an empty project
    // ends here.
    if (tables.SlideTable.empty() && tables.MusicTable.empty())
        return std::nullopt;
    tables.Options.LoadMediaPlayer = components.MediaPlayer;
    tables.Options.LoadFlash = components.Flash;
    tables.Options.LoadRealPlayer = components.RealPlayer;
    // Only the slideshow run gets FileType 1; the other two runs get 0.
    tables.Options.FileType = kind == TestRunKind::Slideshow ? 1 : 0;
    return tables;
}

}  // namespace tess::maker
