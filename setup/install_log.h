// The record of one installed show, so that uninstalling removes what was installed and nothing
// else: one line per item, its kind, a tab and an absolute path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tess::setup {

// Shared: a component the show uses but does not own (the Flash runtime); never removed.
enum class LoggedKind { File, Folder, XScreenSaver, Shared };

struct LoggedItem {
    LoggedKind kind = LoggedKind::File;
    std::string path;
};

std::string InstallLogText(const std::vector<LoggedItem>& items);
// Lines that do not parse are skipped: uninstalling goes by what can be read.
std::vector<LoggedItem> ReadInstallLog(std::string_view text);

}  // namespace tess::setup
