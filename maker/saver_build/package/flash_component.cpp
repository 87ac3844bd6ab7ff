/*
 * Finds the Flash runtime's folder, lists the files a package takes from it, reads its version and
 * compares version texts. The version is looked for first in package.json and then in the runtime
 * script, each time through VersionAfter, which yields "?" for anything that is not plainly a
 * version. CompareVersions splits both texts with VersionParts and orders them part by part with
 * ComparePart.
 */
#include "maker/saver_build/package/flash_component.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "player/render/flash/flash_runtime.h"

namespace tess {

namespace fs = std::filesystem;

namespace {

// The parts of a version text split at "." and "-".
std::vector<std::string> VersionParts(std::string_view version) {
    // Starts with one empty part, so "" gives {""} and "1..2" gives {"1", "", "2"}.
    std::vector<std::string> parts(1);
    for (char c : version) {
        if (c == '.' || c == '-')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

int ComparePart(const std::string& a, const std::string& b) {
    if (AllDigits(a) && AllDigits(b)) {
        // Leading zeros are dropped so that numbers compare by length and then by digits, but the
        // last character is always kept: "007" becomes "7" and "000" becomes "0". After that, "10"
        // is longer than "9" and so newer.
        const std::string x = a.substr(std::min(a.find_first_not_of('0'), a.size() - 1));
        const std::string y = b.substr(std::min(b.find_first_not_of('0'), b.size() - 1));
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
    }
    // When either part is not all digits, both compare as plain text by byte value.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The quoted text after the first `key` and ":" (blanks allowed between them), when it
// looks like a version; "?" otherwise. It is shown in the setup list and compared between two
// copies, so anything else (a "," or a line break) is refused.
std::string VersionAfter(const std::string& text, std::string_view key) {
    // Only the first occurrence of the key is looked at. If it is not followed by ":" and a quote,
    // the answer is "?" even when a later occurrence would fit.
    const size_t at = text.find(key);
    if (at == std::string::npos)
        return "?";
    const size_t mark = text.find_first_not_of(" \t\r\n", at + key.size());
    if (mark == std::string::npos || text[mark] != ':')
        return "?";
    const size_t open = text.find_first_not_of(" \t\r\n", mark + 1);
    if (open == std::string::npos || text[open] != '"')
        return "?";
    const size_t close = text.find('"', open + 1);
    const std::string version =
        close == std::string::npos ? "" : text.substr(open + 1, close - open - 1);
    // An unclosed quote gives an empty version and so "?". Up to 64 letters, digits, ".", "-" and
    // "+" pass.
    const bool plain = !version.empty() && version.size() <= 64 &&
                       std::all_of(version.begin(), version.end(), [](unsigned char c) {
                           return std::isalnum(c) != 0 || c == '.' || c == '-' || c == '+';
                       });
    return plain ? version : "?";
}

}  // namespace

std::string DefaultFlashComponentLocation(const std::string& makerFolder) {
    if (std::string found = render::FindFlashRuntime(makerFolder); !found.empty())
        return found;
    const std::vector<std::string> folders = render::FlashRuntimeFolders(makerFolder);
    // Gives an empty text when the lookup has no folders at all.
    return folders.empty() ? std::string() : folders.front();
}

std::vector<std::string> FlashComponentFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // Each entry's real parent is compared with the folder's real path, so a link into a subfolder
    // or out of the folder is left out. A folder that cannot be resolved gives an empty list.
    const fs::path root = fs::canonical(folder, error);
    if (error)
        return files;
    // An error while stepping ends the loop and keeps the files listed so far.
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        const fs::path real = fs::canonical(it->path(), entryError);
        if (entryError || real.parent_path() != root || !fs::is_regular_file(real, entryError))
            continue;
        // The entry's own path is kept, not its link target, so a link is listed under its own
        // name.
        files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string FlashComponentVersion(const std::string& folder) {
    // npm's package.json names it first; copies without one (the build tree's, the .deb's)
    // still carry it in the script's own build information.
    const std::string fromPackage =
        VersionAfter(ReadAll(fs::path(folder) / "package.json"), "\"version\"");
    if (fromPackage != "?")
        return fromPackage;
    return VersionAfter(ReadAll(fs::path(folder) / render::kFlashRuntimeScript), "versionNumber");
}

int CompareVersions(std::string_view a, std::string_view b) {
    const std::vector<std::string> x = VersionParts(a);
    const std::vector<std::string> y = VersionParts(b);
    // The first part that differs decides: "0.10.0" against "0.9.1" stops at 10 against 9.
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        // A missing part counts as older: "1.0" before "1.0.1".
        if (i >= x.size())
            return -1;
        if (i >= y.size())
            return 1;
        if (const int order = ComparePart(x[i], y[i]); order != 0)
            return order;
    }
    return 0;
}

}  // namespace tess
