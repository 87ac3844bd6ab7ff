/*
 * Derives command keys, recent-project captions and the window title from other texts. The recent
 * caption counts UTF-8 characters so that it cuts a long path only where a character starts.
 */
#include "maker/core/menu_texts.h"

#include <cctype>
#include <vector>

namespace tess::maker {

namespace {

// Byte offsets where each UTF-8 character starts.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A byte starts a character unless it is a continuation byte of the form 10xxxxxx.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    return starts;
}

}  // namespace

std::string CommandKeyFromCaption(std::string_view caption) {
    std::string key;
    for (char c : caption) {
        if (c == '&' || c == ' ' || c == '.')
            continue;
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

std::string RecentProjectCaption(int number, std::string_view path) {
    constexpr std::size_t kLongPath = 64, kHead = 15, kTail = 45;
    std::string shown(path);
    const std::vector<std::size_t> starts = CharacterStarts(path);
    // starts[kHead] is the byte offset of the 16th character, so the head keeps 15 characters, and
    // starts[size - 45] begins the last 45. A 70-character path shows characters 1 to 15, "..."
    // and characters 26 to 70.
    if (starts.size() >= kLongPath) {
        shown = std::string(path.substr(0, starts[kHead])) + "..." +
                std::string(path.substr(starts[starts.size() - kTail]));
    }
    return "&" + std::to_string(number) + " " + shown;
}

std::string MainWindowTitle(std::string_view projectPath) {
    if (projectPath.empty())
        return "Tessavue";
    // Only '/' is taken as a separator, so the title shows what follows the last slash, or the
    // whole path when there is none.
    const std::size_t slash = projectPath.find_last_of('/');
    return "Tessavue - " + std::string(slash == std::string_view::npos
                                           ? projectPath
                                           : projectPath.substr(slash + 1));
}

}  // namespace tess::maker
