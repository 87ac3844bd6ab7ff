// The names of a distribution package, worked out from the built file and the cabinet format:
// the support folder with its directive and batch files, and the cabinets.
#pragma once

#include <string>
#include <string_view>

namespace tess {

// Cabinet formats: one cabinet for a self-extracting program, a CD-ROM folder, one cabinet
// holding the whole setup; any other value is a disk size in bytes.
inline constexpr int kCabSelfExtracting = 0;
inline constexpr int kCabCdRom = 1;
inline constexpr int kCabSingle = 2;

bool IsDiskSizeFormat(int cabFormat);

struct PackageNames {
    std::string name;           // the built file's name without folder and extension
    std::string file;           // the built file's name with extension
    std::string packageFolder;  // without a trailing "/"
    std::string supportFolder;  // packageFolder + "/Support"
    std::string directive;      // support folder + "/" + name + ".DDF"
    std::string secondDirective;
    std::string batch;
    std::string setupProgram;  // packageFolder + "/setup.exe"
    std::string setupList;     // packageFolder + "/setup.lst"
};

PackageNames MakePackageNames(std::string_view builtFile, std::string_view packageFolder);

// The cabinet the directive file names: "Setup.CAB", name + ".CAB", name + "2.CAB", or the
// pattern name + "*.CAB" for disk sizes.
std::string CabinetNameTemplate(int cabFormat, std::string_view name);
// The cabinet the setup list names: as above, name + "1.CAB" for disk sizes.
std::string SetupListCabinet(int cabFormat, std::string_view name);

// The self-extracting program's path with the extension ".exe" (replacing another one).
std::string WithExeExtension(std::string_view path);

}  // namespace tess
