/*
 * Finds slide and song rows whose file is not in its folder, and builds undoable edits that point
 * those rows at same-named files found under a chosen folder tree. Field 1 of a row is the file
 * name and field 2 its folder. Names are matched without regard to case, and a row takes the name
 * and folder of the file actually found. At most one EditStep is produced per list, each splice
 * replacing a single row, so undo restores the old paths.
 */
#include "maker/core/relink.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

#include "common/records.h"
#include "common/trace_log.h"

namespace tess::maker {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Exists(const std::string& folder, const std::string& name) {
    std::error_code error;
    return fs::is_regular_file(fs::path(folder) / name, error);
}

void Collect(const std::vector<Record>& rows, ProjectList list, std::vector<MissingFile>& out) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const Record& record = rows[row];
        // Rows too short to hold a name and a folder are skipped, and so are blank slides.
        if (record.size() <= 2 || (list == ProjectList::Slides && IsBlankSlide(record)))
            continue;
        const std::string& name = record[1];
        const std::string& folder = record[2];
        if (name.empty() || Exists(folder, name))
            continue;
        // The row index is recorded so that RelinkSteps can splice that exact row later.
        out.push_back({list, row, name, folder});
    }
}

}  // namespace

std::vector<MissingFile> FindMissingFiles(const Project& project) {
    std::vector<MissingFile> missing;
    Collect(project.slides, ProjectList::Slides, missing);
    Collect(project.songs, ProjectList::Songs, missing);
    return missing;
}

std::vector<EditStep> RelinkSteps(const Project& project, const std::vector<MissingFile>& missing,
                                  const std::string& root, std::size_t& found) {
    found = 0;
    // Several missing rows with the same name share one entry and therefore receive the same file.
    std::map<std::string, fs::path> wanted;  // lower-case name -> the file found
    for (const MissingFile& file : missing)
        wanted.emplace(Lower(file.name), fs::path());
    std::vector<fs::path> files;
    std::error_code error;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    // A walk error ends the walk early. It is traced, and the files collected up to that point are
    // still used.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            files.push_back(it->path());
    }
    if (error)
        TraceCaughtError("RelinkSteps", error.message());
    // Sorting makes the lexically first path win among same-named files, whatever order the
    // directory walk returned them in.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        auto match = wanted.find(Lower(file.filename().string()));
        // Only the first match is kept, so later files with the same name do not replace it.
        if (match != wanted.end() && match->second.empty())
            match->second = file;
    }
    std::vector<EditStep> steps;
    for (ProjectList list : {ProjectList::Slides, ProjectList::Songs}) {
        const std::vector<Record>& rows =
            list == ProjectList::Slides ? project.slides : project.songs;
        EditStep step{EditKind::Property, "Relink Files", {}};
        for (const MissingFile& file : missing) {
            // Rows beyond the current list size are skipped so that no splice can fall outside the
            // list.
            if (file.list != list || file.row >= rows.size())
                continue;
            const fs::path& path = wanted[Lower(file.name)];
            if (path.empty())
                continue;
            Record changed = rows[file.row];
            // The name takes the case found on disk: Linux names are case-sensitive.
            changed[1] = path.filename().string();
            changed[2] = path.parent_path().string();
            step.splices.push_back({list, file.row, {rows[file.row]}, {std::move(changed)}});
            // Counts relinked rows, not distinct files: two rows that share one found file add 2.
            ++found;
        }
        if (!step.splices.empty())
            steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace tess::maker
