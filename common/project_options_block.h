// The options block that ends a project file and travels in every built file: SaveOptions writes
// it, ReadOptions reads it back into ProjectOptions.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/line_reader.h"
#include "common/project_model.h"
#include "common/project_progress.h"
#include "common/settings_store.h"

namespace tess {

// Which components the slides of a build need.
struct ComponentNeeds {
    bool flash = false;
    bool realPlayer = false;
    bool mediaPlayer = false;
};

struct AppendedFile {
    long long offset = 0;  // length of the build output before the bytes were appended
    long long size = 0;    // number of bytes appended
};

struct BuildTarget {
    ComponentNeeds needs;
    // Appends the file's bytes to the build output; throws when that fails.
    std::function<AppendedFile(const std::string& path)> appendFile;
};

// Project mode: appends the 20 option lines; the options marker line is the caller's.
// Without an options owner the stored defaults (settings "frmOptions", "frmMain") are written.
void SaveOptions(std::string& text, const ProjectOptions& options, const SettingsStore& store,
                 ProjectProgress& progress);

// Build mode: appends the marker line and the block of a built file. A component no slide needs
// is written "1" (not loaded); one that is needed and wanted "0"; one needed but not wanted gets
// no line. A logo naming an existing file is appended to the output through the target and
// described by a "LogoFileName:" line.
void SaveOptions(std::string& text, const ProjectOptions& options, const SettingsStore& store,
                 const BuildTarget& target, ProjectProgress& progress);

// Reads every remaining line as an option line; unknown labels and lines without ":" are
// ignored, and options whose label does not occur keep their values.
void ReadOptions(LineReader& lines, ProjectOptions& options);
void ReadOptions(std::string_view text, ProjectOptions& options);

}  // namespace tess
