// The hidden partial files that a build killed outright (kill -9, a crash, power loss) leaves
// beside its output: the writer's ".NAME.PID-N.partial" names. A later build of the same output
// removes those whose process is gone, so that they do not pile up (each is as large as the
// build got).
#pragma once

#include <string>

namespace tess {

// Removes the partial files of `outputPath` whose writing process no longer runs; a running
// process's file, another output's and anything else are left alone. Returns how many went.
int RemoveStalePartialFiles(const std::string& outputPath);

}  // namespace tess
