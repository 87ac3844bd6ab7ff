/*
 * Turns an install record into text and back. Each item becomes the word for its kind, a tab and
 * its path, one per line. Reading keeps only lines whose word is known and whose path starts with
 * "/".
 */
#include "setup/install_log.h"

#include "common/text.h"

namespace tess::setup {

namespace {

constexpr std::pair<LoggedKind, std::string_view> kWords[] = {
    {LoggedKind::File, "file"},
    {LoggedKind::Folder, "folder"},
    {LoggedKind::XScreenSaver, "xscreensaver"},
    {LoggedKind::Shared, "shared"},
};

}  // namespace

std::string InstallLogText(const std::vector<LoggedItem>& items) {
    std::string text;
    for (const LoggedItem& item : items) {
        for (const auto& [kind, word] : kWords) {
            if (kind == item.kind)
                text += std::string(word) + "\t" + item.path + "\n";
        }
    }
    return text;
}

std::vector<LoggedItem> ReadInstallLog(std::string_view text) {
    std::vector<LoggedItem> items;
    for (const std::string& line : SplitText(text, "\n")) {
        const size_t tab = line.find('\t');
        // "file\t/a/b" passes, while "file\tb", "file\t" or a line without a tab is dropped, so
        // only absolute paths reach uninstalling.
        if (tab == std::string::npos || tab + 1 >= line.size() || line[tab + 1] != '/')
            continue;
        const std::string_view word = std::string_view(line).substr(0, tab);
        for (const auto& [kind, known] : kWords) {
            if (word == known)
                items.push_back({kind, line.substr(tab + 1)});
        }
    }
    return items;
}

}  // namespace tess::setup
