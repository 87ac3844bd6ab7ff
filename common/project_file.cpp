/*
 * Writes and reads whole project files. ProjectFileText builds the text in one fixed order (slide
 * list, "*", music marker, song list, "*", options marker, options), and SaveFile writes it out.
 * LoadFile and LoadFileFromText both go through Load, which checks the extension and then reads
 * slides, songs and options in that same order from one LineReader. Both directions use the
 * caller's progress object, or a silent one when none is given. On success they add the path to
 * the recent projects; on failure they clear `saved` and rethrow under frmMain's name.
 */
#include "common/project_file.h"

#include "common/error_report.h"
#include "common/file_bytes.h"
#include "common/line_reader.h"
#include "common/project_lists.h"
#include "common/project_options_block.h"
#include "common/recent_projects.h"
#include "common/records.h"
#include "common/text.h"

namespace tess {

namespace {

constexpr std::string_view kOwner = "frmMain";
constexpr std::string_view kProjectExtension = ".tvp";

ProjectProgress& ProgressOf(const ProjectFileEnv& env) {
    // A function-local static, so callers get a reference to use even when env.progress is null.
    static ProjectProgress silent;
    return env.progress ? *env.progress : silent;
}

// Roughly what a slide line takes, so that the text grows without repeated reallocation.
size_t EstimatedLength(const Project& project) {
    size_t length = 4096;
    for (const Record& slide : project.slides)
        for (const std::string& field : slide)
            length += field.size() + 1;
    for (const Record& song : project.songs)
        for (const std::string& field : song)
            length += field.size() + 1;
    // Adds two bytes per line for CR LF. For example, 2 slides and 1 song, each with three 10-byte
    // fields, give 4096 + 9×11 + 2×3 = 4201.
    return length + 2 * (project.slides.size() + project.songs.size());
}

std::string WithoutQuotes(const std::string& path) {
    // Only a matching pair of quotes at both ends is removed; a lone quote, or the one-character
    // string "\"", stays as given.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        return path.substr(1, path.size() - 2);
    return path;
}

std::string InvalidFileTypeWarning(const std::string& path) {
    return "Invalid File Type.\r\nFile Name: " + path +
           "\r\nPlease select a project file having an \"tvp\" extension only.";
}

void ReadProject(std::string_view bytes, ProjectDocument& document, const ProjectFileEnv& env) {
    ProjectProgress& progress = ProgressOf(env);
    LineReader lines(bytes);
    LoadCount count;
    count.fileLength = static_cast<long long>(bytes.size());
    // The order matters: the slide LoadList consumes its "*" and the marker line after it, which
    // leaves the reader at the song lines. The same count carries the running total and percentage
    // across both lists.
    LoadList(lines, ProjectList::Slides, document.project.slides, env.installFolder, count,
             progress);
    LoadList(lines, ProjectList::Songs, document.project.songs, env.installFolder, count, progress);
    // ReadOptions sets only the fields whose labels it finds, so options missing from the file
    // keep their current values.
    ReadOptions(lines, document.options);
}

// `bytes` is null when the file is to be read from disk.
ProjectLoadOutcome Load(const std::string& givenPath, const std::string_view* bytes,
                        ProjectDocument& document, const ProjectFileEnv& env) {
    std::string path = WithoutQuotes(givenPath);
    if (!EndsWithNoCase(path, kProjectExtension))
        return {ProjectLoadStatus::InvalidFileType, InvalidFileTypeWarning(path)};

    ProjectProgress& progress = ProgressOf(env);
    try {
        progress.ShowProgressBar();
        if (bytes) {
            ReadProject(*bytes, document, env);
        } else {
            std::string fileBytes = ReadFileBytes(path);
            ReadProject(fileBytes, document, env);
        }
        // Reached only after all three parts were read; a throw before this point skips the
        // recent-project entry and leaves partly filled lists.
        AddRecentProject(env.store, path);
        document.saved = true;
        document.fileSavedName = path;
        // A non-empty owner marks the options as the project's own, so a later save writes them
        // rather than the stored defaults.
        document.options.OptionsOwner = path;
        progress.HideProgressBar();
        return {};
    } catch (...) {
        document.saved = false;
        progress.HideProgressBar();
        RethrowChained(kOwner, "LoadFile");
    }
}

}  // namespace

std::string ProjectFileText(const ProjectDocument& document, const ProjectFileEnv& env) {
    ProjectProgress& progress = ProgressOf(env);
    const Project& project = document.project;
    std::string text;
    text.reserve(EstimatedLength(project));
    SaveCount count;
    count.total = static_cast<long long>(project.slides.size() + project.songs.size());
    SaveList(project.slides, ProjectList::Slides, text, count, progress);
    AppendLine(text, kListEndLine);
    AppendLine(text, kMusicMarker);
    SaveList(project.songs, ProjectList::Songs, text, count, progress);
    AppendLine(text, kListEndLine);
    AppendLine(text, kOptionsMarker);
    SaveOptions(text, document.options, env.store, progress);
    return text;
}

void SaveFile(const std::string& path, ProjectDocument& document, const ProjectFileEnv& env) {
    ProjectProgress& progress = ProgressOf(env);
    try {
        progress.ShowProgressBar();
        // Set before the write, so the new name stays on the document even when writing throws.
        document.fileSavedName = path;
        // The whole text is built before ReplaceFileBytes is called, so a failure while building
        // never touches the file.
        ReplaceFileBytes(path, ProjectFileText(document, env));
        size_t total = document.project.slides.size() + document.project.songs.size();
        progress.SetStatusText("Total files saved " + std::to_string(total) + " (100%)");
        AddRecentProject(env.store, path);
        document.saved = true;
        progress.HideProgressBar();
    } catch (...) {
        document.saved = false;
        progress.HideProgressBar();
        RethrowChained(kOwner, "SaveFile");
    }
}

ProjectLoadOutcome LoadFile(const std::string& path, ProjectDocument& document,
                            const ProjectFileEnv& env) {
    return Load(path, nullptr, document, env);
}

ProjectLoadOutcome LoadFileFromText(std::string_view bytes, const std::string& path,
                                    ProjectDocument& document, const ProjectFileEnv& env) {
    return Load(path, &bytes, document, env);
}

}  // namespace tess
