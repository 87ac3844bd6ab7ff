/*
 * Builds the rows the maker adds from a file's facts. RelocatedRow writes the file fields into a
 * record, NewFileRow does this to a fresh slide or song record and numbers it, and NewBlankSlide
 * fills a slide record with fixed values. Slide field indices are also used on song records, which
 * the static_assert below checks.
 */
#include "maker/core/new_rows.h"

#include <algorithm>
#include <cctype>

#include "common/record_text.h"
#include "common/records.h"

namespace tess::maker {

// Slide and song records share their first seven fields.
static_assert(int(kSlideName) == int(kSongName) && int(kSlideType) == int(kSongType) &&
              int(kSlideSizeValue) == int(kSongSizeValue) &&
              int(kSlideModified) == int(kSongModified));

std::string FallbackTypeText(std::string_view fileName) {
    std::string extension = ExtensionOf(fileName);
    if (extension.empty())
        return "Unknown file format";
    // The extension's bytes are upper-cased one at a time with std::toupper.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension + " file";
}

Record RelocatedRow(Record row, const FileFacts& file) {
    // Only the six file fields are written; the number and every property keep the row's values.
    // The size is stored twice: as FormatSize text for display and as the plain byte count that
    // sorting by Size compares.
    row[kSlideName] = file.name;
    row[kSlideFolder] = file.folder;
    row[kSlideSize] = FormatSize(file.bytes);
    row[kSlideSizeValue] = std::to_string(file.bytes);
    row[kSlideModified] = file.modified;
    row[kSlideType] = file.type.empty() ? FallbackTypeText(file.name) : file.type;
    return row;
}

Record NewFileRow(ProjectList list, const FileFacts& file, std::size_t number) {
    // The number is set after RelocatedRow, which does not touch it.
    Record row =
        RelocatedRow(list == ProjectList::Slides ? MakeSlideRecord() : MakeSongRecord(), file);
    row[kSlideNumber] = std::to_string(number);
    return row;
}

Record NewBlankSlide(std::size_t number, const std::string& now) {
    Record row = MakeSlideRecord();
    row[kSlideNumber] = std::to_string(number);
    row[kSlideName] = "Blank";
    row[kSlideFolder] = "N/A";
    row[kSlideType] = "Tessavue Blank";
    row[kSlideSizeValue] = "0";
    // The size text is written directly here instead of through FormatSize.
    row[kSlideSize] = "0 Bytes";
    row[kSlideModified] = now;
    return row;
}

}  // namespace tess::maker
