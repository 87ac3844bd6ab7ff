/*
 * Scans /proc for numeric entries owned by the current uid and compares the first line of each
 * one's comm file with the name.
 */
#include "idle/process_scan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tess::idle {

bool UserProgramRuns(std::string_view name) {
    std::error_code error;
    const uid_t user = ::getuid();
    // If /proc cannot be read, the error is set, the loop runs zero times and the result is false.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        struct stat info {};
        // The owner of /proc/PID is taken as the process's user. A process that ends mid-scan
        // fails stat and is skipped.
        if (::stat(entry.path().c_str(), &info) != 0 || info.st_uid != user)
            continue;
        std::ifstream comm(entry.path() / "comm");
        std::string command;
        // The kernel truncates comm to 15 characters, so a longer name never matches.
        if (std::getline(comm, command) && command == name)
            return true;
    }
    return false;
}

}  // namespace tess::idle
