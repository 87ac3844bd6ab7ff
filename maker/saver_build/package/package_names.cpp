/*
 * Derives every path and cabinet name of a package from the built file's name and the package
 * folder. It also sorts cabinet formats into the three fixed ones and disk sizes.
 */
#include "maker/saver_build/package/package_names.h"

#include <filesystem>

#include "common/text.h"

namespace tess {

bool IsDiskSizeFormat(int cabFormat) {
    // Any value other than the three fixed formats counts as a disk size, including values that
    // MaxDiskSizeLine does not list.
    return cabFormat != kCabSelfExtracting && cabFormat != kCabCdRom && cabFormat != kCabSingle;
}

PackageNames MakePackageNames(std::string_view builtFile, std::string_view packageFolder) {
    const std::filesystem::path built{std::string(builtFile)};
    PackageNames names;
    names.file = built.filename().string();
    // stem drops only the last extension: "Show.scr" gives the name "Show" and the file
    // "Show.scr".
    names.name = built.stem().string();
    names.packageFolder = std::string(packageFolder);
    // Trailing slashes are cut, but a lone "/" is kept: "/tmp/pkg//" gives "/tmp/pkg".
    while (names.packageFolder.size() > 1 && names.packageFolder.ends_with('/'))
        names.packageFolder.pop_back();
    names.supportFolder = names.packageFolder + "/Support";
    names.directive = names.supportFolder + "/" + names.name + ".DDF";
    names.secondDirective = names.supportFolder + "/" + names.name + "2.DDF";
    names.batch = names.supportFolder + "/" + names.name + ".sh";
    names.setupProgram = names.packageFolder + "/setup.exe";
    names.setupList = names.packageFolder + "/setup.lst";
    return names;
}

std::string CabinetNameTemplate(int cabFormat, std::string_view name) {
    switch (cabFormat) {
        case kCabSelfExtracting:
            return "Setup.CAB";
        case kCabCdRom:
            return std::string(name) + ".CAB";
        case kCabSingle:
            return std::string(name) + "2.CAB";
        default:
            return std::string(name) + "*.CAB";
    }
}

std::string SetupListCabinet(int cabFormat, std::string_view name) {
    // Disk-size cabinets are numbered from the name + "*.CAB" pattern, and the setup list names
    // the first of them, name + "1.CAB".
    return IsDiskSizeFormat(cabFormat) ? std::string(name) + "1.CAB"
                                       : CabinetNameTemplate(cabFormat, name);
}

std::string WithExeExtension(std::string_view path) {
    std::filesystem::path result{std::string(path)};
    // Replaces the last extension or adds one: both "out/Show.scr" and "out/Show" give
    // "out/Show.exe".
    result.replace_extension(".exe");
    return result.string();
}

}  // namespace tess
