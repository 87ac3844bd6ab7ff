/*
 * Works out where tessidle's XDG autostart entry lives, builds its text from the program path, and
 * writes or removes it at a path the caller gives.
 */
#include "idle/autostart_entry.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/desktop_exec.h"
#include "common/error_report.h"
#include "common/file_bytes.h"

namespace tess::idle {

std::string AutostartPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules require.
    if (config && config[0] == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        std::string homeFolder = home && home[0] == '/' ? home : "";
        // When HOME is unset, empty or relative, the home folder comes from the password database.
        if (homeFolder.empty()) {
            if (const passwd* user = ::getpwuid(::getuid()))
                homeFolder = user->pw_dir ? user->pw_dir : "";
        }
        // With no absolute home the result is empty, and WriteAutostart refuses an empty path.
        if (homeFolder.empty() || homeFolder[0] != '/')
            return "";
        folder = homeFolder + "/.config";
    }
    return folder + "/autostart/tessidle.desktop";
}

std::string AutostartText(std::string_view programPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tessavue idle watcher\n"
           "Comment=Starts the selected Tessavue screensaver when the desktop is idle\n"
           "Exec=" +
           DesktopExecArgument(programPath) +
           "\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool WriteAutostart(const std::string& path, std::string_view programPath) {
    if (path.empty())
        return false;
    try {
        std::error_code ignored;
        // A failure to create the folder is ignored here; the write that follows then fails and
        // false is returned.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        ReplaceFileBytes(path, AutostartText(programPath));
        return true;
    } catch (const TessError&) {
        return false;
    }
}

bool RemoveAutostart(const std::string& path) {
    std::error_code error;
    // Removing a file that does not exist sets no error, so a missing entry counts as removed.
    std::filesystem::remove(path, error);
    return !error;
}

}  // namespace tess::idle
