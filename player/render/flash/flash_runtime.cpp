/*
 * Builds the ordered list of folders that may hold the Flash runtime, tests each for the runtime's
 * script plus a WebAssembly file, and returns the first that passes. The environment variable,
 * when set, replaces the whole list, so no other folder is looked in then.
 */
#include "player/render/flash/flash_runtime.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tess::render {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Empty pieces, as from "::" or a leading or trailing colon, are dropped, so "a::b:" gives a and
// b; looping while start <= size keeps a last piece that has no colon after it.
std::vector<std::string> SplitColons(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(':', start), text.size());
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::vector<std::string> FlashRuntimeFolders(const std::string& programFolder) {
    if (const std::string chosen = Environment(kFlashRuntimeVariable); !chosen.empty())
        return {chosen};
    std::vector<std::string> folders;
    // An unset or empty XDG_DATA_HOME falls back to $HOME/.local/share; with neither set, no user
    // folder is looked in.
    std::string dataHome = Environment("XDG_DATA_HOME");
    if (dataHome.empty() && !Environment("HOME").empty())
        dataHome = Environment("HOME") + "/.local/share";
    if (!dataHome.empty())
        folders.push_back(dataHome + "/tessavue/flash");
    std::string dataDirs = Environment("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share:/usr/share";
    for (const std::string& folder : SplitColons(dataDirs))
        folders.push_back(folder + "/tessavue/flash");
    if (!programFolder.empty()) {
        folders.push_back(programFolder + "/flash");
        folders.push_back(programFolder + "/../share/tessavue/flash");
    }
    return folders;
}

bool HoldsFlashRuntime(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_regular_file(fs::path(folder) / kFlashRuntimeScript, error))
        return false;
    // An error opening or stepping through the listing ends the loop, so an unreadable folder
    // counts as holding no runtime.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".wasm" && it->is_regular_file(error))
            return true;
    }
    return false;
}

std::string FindFlashRuntime(const std::string& programFolder) {
    for (const std::string& folder : FlashRuntimeFolders(programFolder)) {
        if (!HoldsFlashRuntime(folder))
            continue;
        std::error_code error;
        const std::filesystem::path clean = std::filesystem::weakly_canonical(folder, error);
        // A folder whose path cannot be made canonical is returned as it was found.
        return error ? folder : clean.string();
    }
    return {};
}

}  // namespace tess::render
