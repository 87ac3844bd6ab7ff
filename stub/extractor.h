// The extractor's whole run over an archive file: find the directory, check it, write every
// carried file into the extraction folder and start the one the directory names.
#pragma once

#include "stub/stub_status.h"

namespace tess::stub {

// False on failure, with the error box text in `message` (room for kMessageMax + 1 bytes).
// Files written before a failure stay on disk.
bool RunExtractor(const char* archivePath, char* message);

}  // namespace tess::stub
