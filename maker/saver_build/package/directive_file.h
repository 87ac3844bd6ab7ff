// The directive files (.DDF) of a package: written in the cabinet tool's language, and read
// back by our own cabinet writer, which takes them as the package's manifest: which cabinet to
// write, where, and the files it carries, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tess {

// The main directive file: the settings lines, the cabinet name for `cabFormat`, then every
// file in double quotes (the built file first, then the Flash component's folder when it is
// packed).
std::string DirectiveText(int cabFormat, std::string_view name,
                          const std::vector<std::string>& files);

// The second directive file of the single-cabinet form: the setup list, the setup program and
// the first cabinet, packed into name + ".CAB".
std::string SecondDirectiveText(std::string_view name, std::string_view packageFolder);

struct Directive {
    std::string cabinetName;    // from CabinetNameTemplate, trimmed
    std::string diskDirectory;  // from DiskDirectoryTemplate, relative to the directive's folder
    std::vector<std::string> files;
};

// Reads the lines that matter back; unknown lines and options are ignored as the cabinet tool
// would ignore what it does not need here.
Directive ReadDirective(std::string_view text);

}  // namespace tess
