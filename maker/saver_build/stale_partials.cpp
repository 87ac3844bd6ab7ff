#include "maker/saver_build/stale_partials.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace tess {

namespace {

constexpr std::string_view kPartialEnding = ".partial";

// The process id in "PID-N", the part of a partial name between the output's name and the
// ending (see PayloadWriter); 0 when the text is not of that form.
pid_t WriterOf(std::string_view middle) {
    const size_t dash = middle.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == middle.size())
        return 0;
    for (char c : middle.substr(dash + 1)) {
        if (c < '0' || c > '9')
            return 0;
    }
    pid_t pid = 0;
    const char* end = middle.data() + dash;
    auto [stop, error] = std::from_chars(middle.data(), end, pid);
    return error == std::errc() && stop == end && pid > 0 ? pid : 0;
}

// A process that we may not signal still runs.
bool Running(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

int RemoveStalePartialFiles(const std::string& outputPath) {
    namespace fs = std::filesystem;
    const fs::path output(outputPath);
    const std::string prefix = "." + output.filename().string() + ".";
    fs::path folder = output.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error)
        return 0;  // the build reports an unusable folder when it creates its own file
    int removed = 0;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(kPartialEnding))
            continue;
        std::string_view middle(name);
        middle =
            middle.substr(prefix.size(), middle.size() - prefix.size() - kPartialEnding.size());
        const pid_t pid = WriterOf(middle);
        if (pid == 0 || Running(pid) || !entry.is_regular_file(error))
            continue;
        if (fs::remove(entry.path(), error))
            ++removed;
    }
    return removed;
}

}  // namespace tess
