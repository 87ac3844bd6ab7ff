// The sample project that scripts/run builds and plays: a few pictures, an animated GIF, a blank
// slide and a short song, with captions, backgrounds and transitions.
#pragma once

#include <string>

#include "common/project_model.h"

namespace tess::sample {

// The project for media in `mediaFolder` (names as WriteSampleMedia gives them).
ProjectDocument SampleProject(const std::string& mediaFolder);

// Writes folder/media/* and folder/Sample.tvp; returns the project's path.
std::string WriteSampleProject(const std::string& folder);

}  // namespace tess::sample
