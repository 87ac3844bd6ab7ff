// The batch builder on the command line: tessmaker --build [--output FILE] [--slideshow]
// [--flash] [--overwrite] [--install] [--package DIR | --setup FILE] PROJECT.tvp
// [PROJECT.tvp ...]. Every project is loaded and built silently; missing media are left out and
// listed. --package writes a setup folder into DIR, --setup one self-extracting setup program.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/settings_store.h"
#include "maker/saver_build/build_progress.h"
#include "maker/saver_build/create_screensaver.h"

namespace tess {

struct BatchArguments {
    std::string output;  // only with a single project
    bool slideshow = false;
    bool flash = false;
    bool overwrite = false;
    bool install = false;
    std::string package;  // the setup folder to write
    std::string setup;    // the self-extracting setup program to write; a single project only
    std::vector<std::string> projects;
};

struct BatchArgumentError {
    std::string message;
};

// The arguments after "--build". Throws BatchArgumentError for an unknown option, a missing
// value, no project, --output or --setup with several projects, --package with --setup and
// --install with --slideshow.
BatchArguments ParseBatchArguments(const std::vector<std::string>& arguments);

std::string BatchUsage();

struct BatchEnvironment {
    SettingsStore& store;
    ResourceLookup findResource;
    ScreensaverInstaller* installer = nullptr;
    std::string installFolder;  // what "app.path" in a project stands for
    std::string workingFolder;  // relative paths on the command line start here
    std::ostream& out;          // completion lines and "Done."
    std::ostream& err;          // failure texts and the error summary
    // The JPEG copies of "Auto-Convert Large Bitmaps to JPEG"; empty: the option is not applied.
    JpegConverter convertToJpeg = {};
    // The package step of one build, made with the project at hand; empty: --package and
    // --setup builds are refused.
    PackageStepFactory makePackageStep = {};
};

// The output path of one project: --output for a single project, else the project's path
// with ".tvp" replaced by ".scr" (".exe" for a slideshow). Absolute in both cases.
std::string BatchOutputPath(const BatchArguments& arguments, const std::string& project,
                            const std::string& workingFolder);

// Builds every project; true when every build succeeded.
bool RunBatchBuild(const BatchArguments& arguments, BatchEnvironment& environment);

inline constexpr std::string_view kBatchDone = "Done.";
inline constexpr std::string_view kBatchErrors =
    "Errors occured while creating the Screensaver(s).";

}  // namespace tess
