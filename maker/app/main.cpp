// tessmaker: the authoring tool. "tessmaker [Show.tvp]" opens the editor; "tessmaker --build"
// is the batch builder, which needs no display.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "common/settings_store.h"
#include "maker/app/editor_main.h"
#include "maker/resources/maker_resources.h"
#include "maker/saver_build/batch_command.h"
#include "maker/saver_build/install_session.h"
#include "maker/saver_build/package/create_support_files.h"
#include "platform/jpeg_copy.h"

namespace {

// Exit codes are 1 for a failed batch build and 2 for bad usage or a missing display; success and
// help return 0.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Resolves the executable through /proc/self/exe and ignores any error.
std::string OwnFolder() {
    std::error_code ignored;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return self.parent_path().string();
}

std::string WorkingFolder() {
    std::error_code ignored;
    return std::filesystem::current_path(ignored).string();
}

// Qt ends the program with an abort when it finds no display; a plain word is kinder.
bool HasDisplay() {
    // Any one of the three is enough; QT_QPA_PLATFORM lets Qt run on a platform such as offscreen
    // without either display variable.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Only a first argument of exactly --build selects the batch builder. Anything else, including
    // no arguments at all, goes to the editor, except --help and -h, which print the usage.
    if (arguments.empty() || arguments[0] != "--build") {
        if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
            std::cout << tess::BatchUsage();
            return 0;
        }
        if (!HasDisplay()) {
            std::cerr << "tessmaker: the editor needs a display, and neither DISPLAY nor "
                         "WAYLAND_DISPLAY is set; tessmaker --build builds projects without one.\n"
                      << tess::BatchUsage();
            return kExitUsage;
        }
        // argc and argv are passed on unchanged so that Qt still sees its own options.
        return tess::maker::RunEditor(argc, argv);
    }
    tess::BatchArguments parsed;
    try {
        // Everything after --build goes to the parser.
        parsed = tess::ParseBatchArguments({arguments.begin() + 1, arguments.end()});
    } catch (const tess::BatchArgumentError& error) {
        std::cerr << "tessmaker: " << error.message << "\n" << tess::BatchUsage();
        return kExitUsage;
    }

    // The batch run uses the same settings folder and session installer as the editor.
    std::unique_ptr<tess::SettingsStore> store =
        tess::MakeIniSettingsStore(tess::DefaultSettingsFolder());
    std::unique_ptr<tess::ScreensaverInstaller> installer =
        tess::MakeSessionSaverInstaller(*store, OwnFolder());
    tess::BatchEnvironment environment{*store,      tess::FindMakerResource, installer.get(),
                                       OwnFolder(), WorkingFolder(),         std::cout,
                                       std::cerr};
    // The JPEG copies of large bitmaps live as long as the batch run.
    QTemporaryDir copies;
    // When no temporary folder can be made, convertToJpeg stays unset.
    if (copies.isValid()) {
        environment.convertToJpeg = [folder =
                                         copies.path().toStdString()](const std::string& path) {
            return tess::MakeJpegCopy(path, folder);
        };
    }
    // The silent step is not given the build questions, so it never waits for an answer.
    environment.makePackageStep = [](const tess::ProjectDocument& document,
                                     tess::SettingsStore& settings, tess::BuildQuestions&,
                                     tess::BuildProgress& progress) {
        return tess::MakeSilentPackageStep(settings, progress, OwnFolder(),
                                           document.options.LoadFlash);
    };
    // Returns 0 when the build succeeded and 1 otherwise.
    return tess::RunBatchBuild(parsed, environment) ? 0 : kExitFailed;
}
