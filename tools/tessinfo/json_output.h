// tessinfo --json: one JSON object for a built file, a project file or a file without payload.
#pragma once

#include <optional>
#include <string>

#include "player/payload/payload_tables.h"
#include "tools/tessinfo/input_file.h"

namespace tess::info {

// {"payload": false} when `tables` is empty.
std::string BuiltFileJson(const std::optional<PayloadTables>& tables);
std::string ProjectJson(const ProjectInfo& info);

}  // namespace tess::info
