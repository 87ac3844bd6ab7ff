// The maker's Flash host: a stand-in in each slide area's host set that opens the Flash host
// module and makes its FlashHost when the first movie is loaded into it. A runtime or module
// that is missing then, or a web view that does not start, is reported as Flash not installed
// (through the host set's failure call) and every load fails.
#pragma once

#include <string>

namespace tess::render {

// From now on host sets that want Flash get the stand-in. The module is looked for in
// `moduleFolder` (the program's folder when empty) and in ../lib/tessavue from there, the runtime
// as the player looks for it.
void RegisterFlashHostOnDemand(const std::string& moduleFolder = {});

}  // namespace tess::render
