// The icon a list row shows before its "#": the first media kind that can show the slide's
// file, "logo" for a blank slide, "music" for every song.
#pragma once

#include <string>

#include "common/project_lists.h"
#include "common/project_model.h"

namespace tess::maker {

// "unknown", "paint", "mediaplayer", "ie", "flash", "adobe", "real", "quicktime", "logo" or
// "music".
std::string RowIconKey(ProjectList list, const Record& row);

}  // namespace tess::maker
