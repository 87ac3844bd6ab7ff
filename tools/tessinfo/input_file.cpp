/*
 * Turns the file named on the command line into what tessinfo reports: either a built file's
 * payload index, read through ReadPayload, or a project loaded with LoadFile. A project's options
 * are not read from the document directly. They are written back out through SaveOptions into a
 * CRLF text block, which is then parsed line by line into label and value pairs. The option list
 * of a built file drops the logo file name, which is shown elsewhere.
 */
#include "tools/tessinfo/input_file.h"

#include <unistd.h>

#include <climits>

#include "common/project_file.h"
#include "common/project_options_block.h"
#include "common/records.h"
#include "common/settings_store.h"
#include "common/text.h"
#include "player/payload/payload_reader.h"

namespace tess::info {

namespace {

// What "app.path" in a project's Folder field stands for: the folder of this program.
std::string OwnFolder() {
    char path[PATH_MAX];
    // readlink returns a byte count and adds no terminating null, so the string is built from that
    // count; one byte of the buffer stays spare. A failed read or an empty result falls back to
    // ".".
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    std::string own(path, static_cast<size_t>(length));
    size_t slash = own.find_last_of('/');
    return slash == std::string::npos ? "." : own.substr(0, slash);
}

}  // namespace

bool IsProjectFile(const std::string& path) {
    return EndsWithNoCase(path, ".tvp");
}

std::optional<PayloadTables> ReadBuiltFile(const std::string& path) {
    return ReadPayload(path, false);
}

ProjectInfo ReadProjectFile(const std::string& path) {
    // A store of our own: looking at a project must not touch the maker's recent projects.
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ProjectFileEnv env{*store, OwnFolder()};
    ProjectDocument document;
    LoadFile(path, document, env);

    ProjectInfo info;
    info.project = std::move(document.project);
    std::string block;
    ProjectProgress quiet;
    SaveOptions(block, document.options, *store, quiet);
    // Each line is split at its first colon and only the label is lower-cased, so a value that
    // holds colons stays whole. Lines without a colon, such as blank ones, are skipped.
    for (const std::string& line : SplitText(block, kCrLf)) {
        size_t colon = line.find(':');
        if (colon != std::string::npos)
            info.options.emplace_back(ToLowerAscii(line.substr(0, colon)), line.substr(colon + 1));
    }
    return info;
}

std::vector<std::pair<std::string, std::string>> BuiltFileOptions(const PayloadTables& tables) {
    std::vector<std::pair<std::string, std::string>> options;
    // Keeps the stored order and any repeated key; only entries keyed logofilename are left out.
    for (const auto& entry : tables.OptionEntries)
        if (entry.first != "logofilename")
            options.push_back(entry);
    return options;
}

}  // namespace tess::info
