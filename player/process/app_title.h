// The title of a run: the program's name, the product name and the run mode's word.
#pragma once

#include <string>
#include <string_view>

namespace tess {

inline constexpr std::string_view kProductName = "Tessavue";

struct AppTitles {
    std::string AppTitle;   // the player window's and the configure dialog's caption
    std::string TaskTitle;  // the application title, kept short for the task list
};

// `programName` is the program file name without extension. The task title keeps the full
// form while it fits 40 characters; a longer name is cut from the left and joined to the
// product name with "..".
AppTitles ComposeAppTitle(std::string_view programName, std::string_view modeWord);

}  // namespace tess
