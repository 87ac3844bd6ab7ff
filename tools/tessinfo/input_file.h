// Reading what tessinfo is asked about: a built file's index or a project file.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/project_model.h"
#include "player/payload/payload_tables.h"

namespace tess::info {

// A name ending in ".tvp", in any case.
bool IsProjectFile(const std::string& path);

// The index of a built file; nullopt when it holds no payload. Throws TessError.
std::optional<PayloadTables> ReadBuiltFile(const std::string& path);

struct ProjectInfo {
    Project project;
    // The option lines as the project file writes them: lower-case label, value.
    std::vector<std::pair<std::string, std::string>> options;
};

// Throws TessError.
ProjectInfo ReadProjectFile(const std::string& path);

// The option entries of a built file that belong in "options" (the logo line has its own place).
std::vector<std::pair<std::string, std::string>> BuiltFileOptions(const PayloadTables& tables);

}  // namespace tess::info
