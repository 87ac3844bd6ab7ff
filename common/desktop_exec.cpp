#include "common/desktop_exec.h"

#include "common/text.h"

namespace tess {

// Two layers of escaping: a path a"b becomes "a\\"b", because the quote first gets a backslash,
// which the string-value layer then doubles.
std::string DesktopExecArgument(std::string_view path) {
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return ReplaceAll(ReplaceAll(quoted, "\\", "\\\\"), "%", "%%");
}

}  // namespace tess
