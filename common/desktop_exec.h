// The Exec argument of a freedesktop.org desktop entry, shared by every program that writes one
// (setup's launchers and uninstall entries, tessidle's autostart entry).
#pragma once

#include <string>
#include <string_view>

namespace tess {

// `path` quoted with the characters the desktop entry format reserves escaped, then written as
// the key's string value: every backslash doubled, and "%" (a field code) as "%%".
std::string DesktopExecArgument(std::string_view path);

}  // namespace tess
