// One saved project built without questions: loaded from its file into a document of its own and
// built silently. The engine of both batch builders, `tessmaker --build` and the maker's
// Enterprise Project Builder window.
#pragma once

#include <string>
#include <vector>

#include "common/settings_store.h"
#include "maker/saver_build/build_progress.h"
#include "maker/saver_build/create_screensaver.h"

namespace tess {

struct SavedProjectServices {
    SettingsStore& store;
    ResourceLookup findResource;
    ScreensaverInstaller* installer = nullptr;
    std::string installFolder;           // what "app.path" in a project stands for
    PackageStepFactory makePackageStep;  // empty: distribution builds are refused
    std::string formName;                // names the caller in error reports
    // "Auto-Convert Large Bitmaps to JPEG" and the maker's JPEG copies (see BuildContext).
    bool autoConvertBitmaps = false;
    JpegConverter convertToJpeg = {};
};

// The maker's stored Tools option "Auto-Convert Large Bitmaps to JPEG".
bool AutoConvertBitmaps(const SettingsStore& store);

struct SavedProjectResult {
    std::string failure;  // empty when the file was built
    BuildOutcome outcome;
    // What the silent answers left out of a build that still succeeded.
    std::vector<std::string> warnings;
};

// Loads `projectPath` and builds it with `request` in silent mode (its Title is the project's
// `Name` option). A project that does not load, a build that fails or stops: `failure` says why.
SavedProjectResult BuildSavedProject(const std::string& projectPath, BuildRequest request,
                                     const SavedProjectServices& services, BuildProgress& progress);

// The project's file name without ".tvp" (any case).
std::string ProjectName(const std::string& projectPath);

// The Enterprise Project Builder's request for the project `name` in `folder`: the screensaver
// folder/name.scr and, when `selfExtracting`, the program folder/name.exe.
BuildRequest EnterpriseBuildRequest(const std::string& folder, const std::string& name,
                                    bool selfExtracting, bool overwrite, bool includeFlash,
                                    bool continueIfFolderHasFiles);

}  // namespace tess
