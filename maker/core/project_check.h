// A first look at a file that claims to be a project: a project file always holds the music and
// options marker lines, in that order, and no NUL bytes. Anything else (an empty, truncated or
// binary file) is refused before it replaces the open project.
#pragma once

#include <string_view>

namespace tess::maker {

bool LooksLikeProjectText(std::string_view bytes);

}  // namespace tess::maker
