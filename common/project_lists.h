// Writing and reading one list of a project file (the routines SaveList and LoadList), with
// their progress reports. SaveFile and LoadFile run them for the slides, then the songs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/line_reader.h"
#include "common/project_model.h"
#include "common/project_progress.h"

namespace tess {

enum class ProjectList { Slides, Songs };

// Counts across both lists of one save.
struct SaveCount {
    long long total = 0;    // items in both lists
    long long written = 0;  // the running count
};

// Appends one line per record, each with exactly the list's number of fields.
void SaveList(const std::vector<Record>& list, ProjectList kind, std::string& text,
              SaveCount& count, ProjectProgress& progress);

// What one load carries from the slide list into the song list.
struct LoadCount {
    long long fileLength = 0;
    long long read = 0;  // the running count
    double bytesEstimate = 0;
    int percent = 0;
};

// Reads record lines until the list's end marker ("*" followed by a marker line) or the end of
// the text, then sorts the list by its "#" numbers. A line with fewer fields than the list's
// records is an error; the list keeps what was read before it. A Folder starting "app.path" is
// moved into `installFolder`; TempName is emptied, since it names a file of an earlier run.
void LoadList(LineReader& lines, ProjectList kind, std::vector<Record>& list,
              const std::string& installFolder, LoadCount& count, ProjectProgress& progress);

}  // namespace tess
