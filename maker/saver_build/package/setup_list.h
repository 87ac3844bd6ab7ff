// The setup list "setup.lst" that drives the setup program: the bootstrap section (cabinet,
// title), the fixed bootstrap files, the slideshow's icon group, the setup section and the
// files to install.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tess {

// What a file line says about a file: last-modified date and time, length, version text.
struct FileFacts {
    std::string date;
    long long size = 0;
    std::string version = "?";  // our programs carry no version resource
};

// The facts of a file on disk; the date as "M/D/YYYY h:mm:ss AM" in local time.
FileFacts FactsOf(const std::string& path);

// The facts of a component made of several files: the newest file's date, the total length and
// the given version.
FileFacts FactsOfFiles(const std::vector<std::string>& paths, std::string version);

struct SetupListInput {
    std::string file;  // the built file's name with extension
    std::string name;  // without extension
    int cabFormat = 0;
    int cabinetCount = 1;  // the "Cabs=" count (entries name*.CAB in the package folder)
    std::string title;     // the title argument; trimmed, and the name when empty
    bool slideshow = false;
    FileFacts built;
    std::optional<FileFacts> flash;  // the Flash component's line, when it is packed
};

// The setup list's title: the argument trimmed, with line breaks made blanks so that it cannot
// add lines of its own; the name when nothing is left.
std::string SetupListTitle(std::string_view title, std::string_view name);

std::string SetupListText(const SetupListInput& input);

// The Flash component's name in the question asked when it is missing.
inline constexpr std::string_view kFlashComponentFile = "Flash.ocx";

// CreateSetupList: writes setup.lst into the package folder, replacing an existing one.
// Throws TessError chained as "CreateSetupList".
void CreateSetupList(const std::string& packageFolder, const SetupListInput& input);

}  // namespace tess
