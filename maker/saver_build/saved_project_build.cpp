/*
 * Builds one saved project without questions: loads it into a fresh document, copies the project's
 * Name into the request's title, sets up a context with SilentBuildQuestions and an optional
 * package step, and runs CreateScreenSaver. Afterwards the silent answers are inspected for things
 * left out, and any load failure, failed or stopped build, or TessError becomes the failure text.
 */
#include "maker/saver_build/saved_project_build.h"

#include <filesystem>

#include "common/error_report.h"
#include "common/maker_settings.h"
#include "common/project_file.h"
#include "common/text.h"
#include "maker/saver_build/build_questions.h"
#include "maker/saver_build/build_texts.h"

namespace tess {

SavedProjectResult BuildSavedProject(const std::string& projectPath, BuildRequest request,
                                     const SavedProjectServices& services,
                                     BuildProgress& progress) {
    SavedProjectResult result;
    try {
        ProjectDocument document;
        ProjectFileEnv fileEnv{services.store, services.installFolder, nullptr};
        ProjectLoadOutcome loaded = LoadFile(projectPath, document, fileEnv);
        // Any status but Loaded ends here with the loader's warning and a default outcome.
        if (loaded.status != ProjectLoadStatus::Loaded) {
            result.failure = loaded.warning;
            return result;
        }
        // The project's Name option always replaces the caller's title.
        request.Title = document.options.Name;
        request.NoMsgBox = true;
        SilentBuildQuestions questions;
        BuildContext context{document,
                             services.store,
                             services.findResource,
                             questions,
                             progress,
                             std::filesystem::path(projectPath).parent_path().string(),
                             services.formName,
                             services.autoConvertBitmaps,
                             services.convertToJpeg,
                             services.installer,
                             {}};
        // Without a factory buildPackage stays empty.
        if (services.makePackageStep) {
            context.buildPackage =
                services.makePackageStep(document, services.store, questions, progress);
        }
        result.outcome = CreateScreenSaver(request, context);
        // Flash was left out by the silent answer; the warning is added whatever the outcome.
        if (questions.Asked(BuildBox::FlashMissing))
            result.warnings.emplace_back(kFlashLeftOutWarning);
        // A Built status with non-empty result text still fails; with no text the failure is
        // kBuildStopped.
        if (result.outcome.status != BuildStatus::Built || !result.outcome.result.empty()) {
            result.failure =
                result.outcome.result.empty() ? std::string(kBuildStopped) : result.outcome.result;
        }
    } catch (const TessError& error) {
        result.failure = error.Description();
    }
    return result;
}

bool AutoConvertBitmaps(const SettingsStore& store) {
    // Only the exact text "True" turns it on; "true" or an empty value do not.
    return store.Read(kMakerSettingsApp, kMainWindowSection, kAutoConvertBitmapsKey) == "True";
}

std::string ProjectName(const std::string& projectPath) {
    std::string name = std::filesystem::path(projectPath).filename().string();
    // "/p/Show.TVP" gives "Show"; "Show.tvp.bak" stays as it is.
    if (EndsWithNoCase(name, ".tvp"))
        name.resize(name.size() - 4);
    return name;
}

BuildRequest EnterpriseBuildRequest(const std::string& folder, const std::string& name,
                                    bool selfExtracting, bool overwrite, bool includeFlash,
                                    bool continueIfFolderHasFiles) {
    BuildRequest request;
    request.Distribution = selfExtracting;
    request.SCRFile = folder + "/" + name + ".scr";
    // Set even when not self-extracting; Distribution decides whether it is made.
    request.SelfEXE = folder + "/" + name + ".exe";
    request.CabFormat = 0;
    request.OverwriteFile = overwrite;
    request.IncludeFlash = includeFlash;
    request.OverWriteSelfEXEorCAB = continueIfFolderHasFiles;
    return request;
}

}  // namespace tess
