// The trace log: when $TESSAVUE_TRACE names a file, player and maker append one line per event:
// seconds since start (millisecond precision), the event word, then key=value pairs. Tests and
// benchmarks read it; users attach it to problem reports. Without the variable nothing happens.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace tess {

using TraceField = std::pair<std::string_view, std::string>;

// Appends one event line. Values are quoted when they hold blanks, quotes or "=", with
// backslash escapes for quotes, backslashes and line breaks, so that each event stays one line.
void Trace(std::string_view event, std::initializer_list<TraceField> fields = {});

bool TraceEnabled();

// The formatting of one line, for tests.
std::string FormatTraceLine(double seconds, std::string_view event,
                            std::initializer_list<TraceField> fields);

}  // namespace tess
