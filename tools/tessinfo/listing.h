// The human-readable listing of a built file or a project file.
#pragma once

#include <ostream>
#include <string>

#include "player/payload/payload_tables.h"
#include "tools/tessinfo/input_file.h"

namespace tess::info {

void PrintBuiltFileListing(std::ostream& out, const std::string& file, const PayloadTables& tables);
void PrintProjectListing(std::ostream& out, const std::string& file, const ProjectInfo& project);

}  // namespace tess::info
