// Steps of the timer tick that fail are skipped and the tick goes on with its next step; only
// decoration and retries are wrapped this way, never the reading of the payload. The error set
// aside leaves an error line in the trace naming the call site.
#pragma once

#include <source_location>
#include <string>
#include <utility>

#include "common/trace_log.h"

namespace tess {

// "file.cpp:line" of a call site, for the trace.
inline std::string CallSiteText(const std::source_location& at) {
    std::string_view file = at.file_name();
    if (size_t slash = file.find_last_of('/'); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    return std::string(file) + ":" + std::to_string(at.line());
}

template <typename Step>
void RunIgnoringErrors(Step&& step, std::source_location at = std::source_location::current()) {
    try {
        std::forward<Step>(step)();
    } catch (...) {
        TraceCaughtError(CallSiteText(at));
    }
}

}  // namespace tess
