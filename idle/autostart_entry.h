// The XDG autostart entry that starts tessidle with the session: present while tessidle is
// switched on, removed when it is switched off.
#pragma once

#include <string>
#include <string_view>

namespace tess::idle {

// $XDG_CONFIG_HOME/autostart/tessidle.desktop (~/.config when the variable is unset or
// relative); empty when neither gives an absolute folder.
std::string AutostartPath();

// The entry's text; the program path quoted as the freedesktop.org desktop entry format asks.
std::string AutostartText(std::string_view programPath);

// Writes or removes the entry; false when that failed.
bool WriteAutostart(const std::string& path, std::string_view programPath);
bool RemoveAutostart(const std::string& path);

}  // namespace tess::idle
