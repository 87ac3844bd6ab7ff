// tesssetup: the setup program of a distribution package. Started without arguments (as the
// self-extracting program starts it) it installs the package beside it; --uninstall NAME removes
// an installed show.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/temp_files.h"
#include "setup/installer.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: tesssetup [--folder DIR]\n"
    "       tesssetup --uninstall NAME\n"
    "  Installs the Tessavue show of the setup package in DIR (normally the folder of this\n"
    "  program: setup.lst and its cabinet) for the current user, with the Flash runtime when\n"
    "  the package carries it, or removes the installed show NAME and everything its\n"
    "  installation added (a shared Flash runtime stays for other shows).\n";

std::string OwnFolder() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string folder = OwnFolder();
    std::string uninstall;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if ((argument == "--folder" || argument == "--uninstall") && i + 1 < arguments.size()) {
            (argument == "--folder" ? folder : uninstall) = arguments[++i];
            continue;
        }
        std::cerr << "tesssetup: unexpected argument " << argument << "\n" << kUsage;
        return kExitUsage;
    }
    tess::setup::SetupEnvironment environment = tess::setup::SystemSetupEnvironment();
    environment.status = [](const std::string& line) { std::cout << line << std::endl; };
    // Started from the temporary folder as "setup.exe": unpacked there by a self-extracting
    // setup, whose files are then ours to clean up.
    std::error_code error;
    const std::filesystem::path self(environment.selfPath);
    environment.removePackage =
        uninstall.empty() && self.filename() == "setup.exe" &&
        std::filesystem::equivalent(self.parent_path(), tess::SystemTempFolder(), error) &&
        std::filesystem::equivalent(folder, self.parent_path(), error);
    const tess::setup::SetupResult result =
        uninstall.empty() ? tess::setup::InstallPackage(folder, environment)
                          : tess::setup::UninstallShow(uninstall, environment);
    (result.ok ? std::cout : std::cerr) << result.message << std::endl;
    return result.ok ? 0 : kExitFailed;
}
