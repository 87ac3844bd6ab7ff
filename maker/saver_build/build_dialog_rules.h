// The Create Screensaver dialog's rules without widgets: its settings, the default names, the
// extension swap, when "Create" may be pressed, the checks before a build and the request the
// dialog passes to CreateScreenSaver. Also the file dialogs' filter and default extension.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/settings_store.h"
#include "maker/saver_build/create_screensaver.h"

namespace tess {

inline const std::string kCreateDialogSection = "frmCreateSCR";

enum class BuildUsage { Local = 0, SelfExtracting = 1, MediaPackage = 2 };

// What the dialog shows and stores ("FileType", "LocalUsage", ... under "frmCreateSCR"; the
// names under the project's path and "Setup" + that path).
struct CreateDialogState {
    bool slideshow = false;
    BuildUsage usage = BuildUsage::Local;
    std::string packageFormat = "CD-ROM";
    bool saveBeforeCreate = true;
    bool installAfterCreate = true;
    bool includeFlash = false;
    bool overwriteFile = false;
    bool generateReport = true;
    std::string saverName;  // the screensaver or slideshow
    std::string setupName;  // the self-extracting program
};

// The stored state; for a project with a path and no remembered names, the default names.
CreateDialogState ReadCreateDialogState(const SettingsStore& store, const std::string& projectPath);
// A project without a path keeps no names.
void WriteCreateDialogState(SettingsStore& store, const std::string& projectPath,
                            const CreateDialogState& state);

// The project path with its extension replaced by ".scr" (".exe" for a slideshow).
std::string DefaultSaverName(std::string_view projectPath, bool slideshow);
// The project path without its extension, followed by "Setup.exe".
std::string DefaultSetupName(std::string_view projectPath);
// The typed name with its extension replaced by ".scr" or ".exe" (appended when it has none).
std::string SwapOutputExtension(std::string_view name, bool slideshow);

// Local use needs the saver's name, the self-extracting program both names.
bool CreateAllowed(BuildUsage usage, std::string_view saverName, std::string_view setupName);

// The message that keeps the dialog open, or nullopt when the build may start.
std::optional<std::string> CreateCheckMessage(const CreateDialogState& state);

// "CD-ROM" 1, "1.44 MB" 1457664, "1.2 MB" 1213952, "2.88 MB" 2915328, "720 KB" 730112, compared
// without blanks and case; anything else is a CD-ROM.
int MediaPackageCabFormat(std::string_view format);

// The build request of the dialog's "Create".
BuildRequest CreateDialogRequest(const CreateDialogState& state, const std::string& title);

// The browse buttons' save dialogs.
SaveDialogRequest SaverBrowseDialog(bool slideshow, const std::string& folder);
SaveDialogRequest SetupBrowseDialog(bool slideshow, const std::string& folder);

// "Screensaver (*.scr) | *.scr" as a file dialog's filter: "Screensaver (*.scr)".
std::string DialogFilter(std::string_view filter);
// `name` with the extension of `defaultExtension` ("*.scr") when its file part has none.
std::string WithDefaultExtension(std::string_view name, std::string_view defaultExtension);
// The folder part of a path; empty when it has none.
std::string FolderOf(std::string_view path);

}  // namespace tess
