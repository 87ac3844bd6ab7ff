// Texts the main window derives from other texts: command keys from menu captions and the
// captions of the recent-project entries.
#pragma once

#include <string>
#include <string_view>

namespace tess::maker {

// Lower case without "&", blanks and dots: "&Add File..." gives "addfile".
std::string CommandKeyFromCaption(std::string_view caption);

// "&" + number + " " + path; a path of 64 characters or more shows its first 15 characters,
// "..." and its last 45. Characters are counted as UTF-8 characters, so a name is never cut
// inside one.
std::string RecentProjectCaption(int number, std::string_view path);

// The window title: "Tessavue", then " - " and the project's file name once it has one.
std::string MainWindowTitle(std::string_view projectPath);

}  // namespace tess::maker
