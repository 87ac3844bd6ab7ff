/*
 * Checks a saver path from the cheapest test to the dearest and returns the first reason found:
 * string checks, then stat and access, then reading the payload.
 */
#include "idle/saver_file_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include "common/text.h"
#include "player/payload/payload_reader.h"

namespace tess::idle {

std::optional<std::string> SaverFileProblem(const std::string& path) {
    if (path.empty())
        return "no screensaver is selected";
    // The player runs a ".exe" as a slideshow, which no input ends.
    if (EndsWithNoCase(path, ".exe"))
        return "the selected file " + path + " is a slideshow, not a screensaver";
    if (path[0] != '/')
        return "the selected screensaver " + path + " is not an absolute path";
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return "the selected screensaver " + path + " does not exist";
    // Directories and devices are refused, as are files the user may not run.
    if (!S_ISREG(info.st_mode) || ::access(path.c_str(), X_OK) != 0)
        return "the selected screensaver " + path + " is not an executable file";
    try {
        // A false result and a thrown error both mean the file is not one of ours; the thrown case
        // names a damaged index.
        if (!ReadPayload(path, true))
            return "the selected file " + path + " is not a Tessavue screensaver";
    } catch (...) {
        return "the selected file " + path +
               " is not a Tessavue screensaver (its index is damaged)";
    }
    return std::nullopt;
}

}  // namespace tess::idle
