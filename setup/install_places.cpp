/*
 * Derives the install places from the environment, and checks names and paths as text only,
 * without looking at the file system.
 */
#include "setup/install_places.h"

#include <cstdlib>
#include <filesystem>

namespace tess::setup {

InstallPlaces PlacesFromEnvironment() {
    InstallPlaces places;
    const char* home = std::getenv("HOME");
    places.home = home ? home : "";
    const char* data = std::getenv("XDG_DATA_HOME");
    places.dataHome = data && data[0] == '/' ? data : places.home + "/.local/share";
    return places;
}

std::string InstallId(std::string_view program) {
    std::string id(program);
    // Only the last dot counts, and a leading dot is kept: "show.v2.exe" gives "show.v2", and
    // ".hidden" stays ".hidden".
    size_t dot = id.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        id.resize(dot);
    for (char& c : id) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!plain)
            c = '_';
    }
    // A name such as ".." becomes "." once the extension is cut, and all-dot names would work as
    // path parts, so they give an empty id.
    if (id.empty() || id.find_first_not_of('.') == std::string::npos)
        return "";
    return id;
}

bool IsInside(std::string_view path, std::string_view folder) {
    const std::filesystem::path inner = std::filesystem::path(path).lexically_normal();
    const std::filesystem::path outer = std::filesystem::path(folder).lexically_normal();
    const std::filesystem::path relative = inner.lexically_relative(outer);
    // With folder "/a/b", "/a/b/c" is inside, while "/a/b" (".") and "/a/bc" ("../bc") are not.
    return inner.is_absolute() && !relative.empty() && relative != "." && *relative.begin() != "..";
}

}  // namespace tess::setup
