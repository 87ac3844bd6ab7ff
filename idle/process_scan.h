// Whether a program runs for this user, from /proc: tessidle leaves the session to XScreenSaver
// when that runs, and the maker's install asks the same question.
#pragma once

#include <string_view>

namespace tess::idle {

// True when a process of the current user has `name` as its command name (/proc/PID/comm).
bool UserProgramRuns(std::string_view name);

}  // namespace tess::idle
