// The position text of status panel 1: the slide part, " | ", the music part and a blank.
// Each list rewrites its own part and keeps the other one from the panel's present text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/project_lists.h"

namespace tess::maker {

// `current` counts from 1 (0: no current row).
std::string ListPositionPart(ProjectList list, std::size_t selected, int current, std::size_t rows);

// The panel's text with `list`'s part replaced by `part`.
std::string ListPositionText(std::string_view panelText, ProjectList list, const std::string& part);

}  // namespace tess::maker
