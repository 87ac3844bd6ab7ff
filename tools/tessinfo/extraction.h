// tessinfo --extract: every stored item of a built file copied into a folder.
#pragma once

#include <ostream>
#include <string>

#include "player/payload/payload_tables.h"

namespace tess::info {

// An output folder or file that cannot be made or written.
struct OutputError {
    std::string message;
};

// Writes slides, songs, background pictures and the logo, in that order, and prints one line
// per file. Throws TessError for an item that does not lie inside the built file (the item's
// partial file is removed) and OutputError when writing fails.
void ExtractAll(const std::string& builtFile, const PayloadTables& tables,
                const std::string& folder, std::ostream& out);

}  // namespace tess::info
