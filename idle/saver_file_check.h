// Whether a selected file is one of our built screensavers, checked before every start: tessidle
// never starts a file that is gone, changed into something else or not ours.
#pragma once

#include <optional>
#include <string>

namespace tess::idle {

// nullopt when `path` is an absolute path to an executable regular file that ends in a
// Tessavue payload (the player's own trailer and index); else the reason, for the trace and
// --status.
std::optional<std::string> SaverFileProblem(const std::string& path);

}  // namespace tess::idle
