/*
 * Builds the window caption and a task-list title kept to 40 characters.
 */
#include "player/process/app_title.h"

namespace tess {

namespace {

constexpr size_t kTitleLimit = 40;

}  // namespace

AppTitles ComposeAppTitle(std::string_view programName, std::string_view modeWord) {
    const std::string bracket = " [" + std::string(modeWord) + "]";
    AppTitles titles;
    titles.AppTitle = std::string(programName) + " - " + std::string(kProductName) + bracket;
    // 40 minus "Tessavue" and " - " leaves 29; the bracket is not counted. A 30-character name
    // keeps its last 27 characters before "..".
    const size_t room = kTitleLimit - (kProductName.size() + 3);
    if (room >= programName.size()) {
        titles.TaskTitle = titles.AppTitle;
    } else {
        const size_t kept = room - 2;
        titles.TaskTitle = std::string(programName.substr(programName.size() - kept)) + ".." +
                           std::string(kProductName) + bracket;
    }
    return titles;
}

}  // namespace tess
