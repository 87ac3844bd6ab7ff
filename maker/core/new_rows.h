// The rows the maker adds: a file's row with its file fields and every property empty (an empty
// property means the slide default), and the blank slide.
#pragma once

#include <string>
#include <string_view>

#include "common/project_lists.h"
#include "common/project_model.h"

namespace tess::maker {

// What is known of a file when its row is made.
struct FileFacts {
    std::string name;    // without folder
    std::string folder;  // without a trailing separator
    long long bytes = 0;
    std::string modified;  // date and time as text
    std::string type;      // the file-type description; empty for the fallback text
};

// The type text when no description is known: the upper-case extension + " file", or
// "Unknown file format" for a name without one.
std::string FallbackTypeText(std::string_view fileName);

// A new row of `list` numbered `number`, holding only the file fields.
Record NewFileRow(ProjectList list, const FileFacts& file, std::size_t number);
// Re-points a row at another file: its file fields change, its properties stay.
Record RelocatedRow(Record row, const FileFacts& file);

// The blank slide: "Blank" in "N/A", type "Tessavue Blank", 0 bytes, made at `now`.
Record NewBlankSlide(std::size_t number, const std::string& now);

}  // namespace tess::maker
