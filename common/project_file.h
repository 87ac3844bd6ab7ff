// Project files (.tvp): the slide lines, "*", the music marker, the song lines, "*", the options
// marker and the options block. Lines end with CR LF; reading also takes LF alone and files
// made on Windows (Windows-1252).
#pragma once

#include <string>
#include <string_view>

#include "common/project_model.h"
#include "common/project_progress.h"
#include "common/settings_store.h"

namespace tess {

struct ProjectFileEnv {
    SettingsStore& store;       // recent projects and the default options
    std::string installFolder;  // what "app.path" in a Folder field stands for
    ProjectProgress* progress = nullptr;
};

// The whole file text of the document, as SaveFile writes it.
std::string ProjectFileText(const ProjectDocument& document, const ProjectFileEnv& env);

// Writes the project, replacing the file only once all of it is written; a failure leaves the
// previous file as it was, clears `saved` and throws TessError "Error in frmMain::SaveFile ...".
// Records the path as the document's file name and at the head of the recent projects.
void SaveFile(const std::string& path, ProjectDocument& document, const ProjectFileEnv& env);

enum class ProjectLoadStatus { Loaded, InvalidFileType };

struct ProjectLoadOutcome {
    ProjectLoadStatus status = ProjectLoadStatus::Loaded;
    std::string warning;  // the text of the warning box for InvalidFileType
};

// Replaces the lists by the file's content and reads its options over the current ones. A path
// in double quotes (as a shell passes it) is accepted. A name not ending in ".tvp" is refused
// with a warning and the document stays as it was. Errors (a missing file, a line with too few
// fields) clear `saved` and throw TessError "Error in frmMain::LoadFile ..."; the lists then keep
// what was read so far.
ProjectLoadOutcome LoadFile(const std::string& path, ProjectDocument& document,
                            const ProjectFileEnv& env);

// LoadFile with the file's bytes already in memory; `path` names the project.
ProjectLoadOutcome LoadFileFromText(std::string_view bytes, const std::string& path,
                                    ProjectDocument& document, const ProjectFileEnv& env);

}  // namespace tess
