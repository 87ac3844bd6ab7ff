// The options dialog's rules that need no window: which fields it shows (the project's own
// options or the stored defaults), what applying stores and where, the line breaks of its text
// boxes, the friendly-warning and component switches, and the checks of the default folders.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/project_model.h"
#include "common/settings_store.h"
#include "maker/core/first_run_folders.h"

namespace tess::maker {

// The friendly-warning switches in page order; each resets its message's "Don't show this
// message again." value in "frmMain" ("256" ticked, "0" not).
inline constexpr std::array<std::string_view, 4> kWarningKeys = {
    "DontDisplayFailedControls", "DontDisplayCBPExits", "DontDisplaySaveBeforeCreateSS",
    "DontDisplayStartPage"};
// Flash, RealPlayer, Windows Media Player, web browser, QuickTime, Adobe.
inline constexpr int kComponentCount = 6;
// The default folders in page order, with their keys in "frmOptions".
inline constexpr std::array<std::string_view, 3> kFolderKeys = {"Projects", "Slides", "Music"};

using WarningSwitches = std::array<bool, kWarningKeys.size()>;
using ComponentSwitches = std::array<bool, kComponentCount>;  // true = load at start-up
using DefaultFolders = std::array<std::string, kFolderKeys.size()>;

// The contact fields, the four user switches and the logo the dialog opens with: the project's
// own options, or the stored defaults when the project has none.
ProjectOptions OptionsShown(const ProjectOptions& project, const SettingsStore& store);

// `edited` carries the dialog's contact fields, user switches and logo. The result is the
// project's options after applying: those fields (single-line fields without line breaks,
// multi-line ones with CR LF pairs), the components Flash, RealPlayer and Media Player, and an
// owner ("unknown" when the project had none).
ProjectOptions AppliedOptions(const ProjectOptions& current, const ProjectOptions& edited,
                              const ComponentSwitches& components);

// Stores the contact fields, user switches and logo as the defaults of new projects.
void StoreDefaultOptions(SettingsStore& store, const ProjectOptions& options);

WarningSwitches ReadWarnings(const SettingsStore& store);
void StoreWarnings(SettingsStore& store, const WarningSwitches& switches);

// Flash always loads; RealPlayer and Media Player unless their setting holds 1; the other three
// are never offered.
ComponentSwitches ReadComponents(const SettingsStore& store);
// Stores the six "LoadControls" values ("0" load, "1" not); true when one of them changed or a
// stored value was not a plain 0 or 1, so that the components must be loaded again.
bool StoreComponents(SettingsStore& store, const ComponentSwitches& switches);

// Text box contents: any line break (CR LF, LF or CR alone) becomes CR LF, as the options keep
// them; for the editor CR LF becomes LF; a single-line field gets blanks for line breaks, since
// a line break would end its option line early and lose the rest.
std::string StoredLineBreaks(std::string_view text);
std::string EditorLineBreaks(std::string_view text);
std::string SingleLine(std::string_view text);

enum class FolderProblem { None, Empty, Missing, NotFolder, NotWritable };
FolderProblem CheckFolder(const std::string& path);
// Why a folder cannot be the default for `what` ("Projects (tvp)", "Slides", ...).
std::string FolderProblemText(FolderProblem problem, std::string_view what,
                              const std::string& path);

// "Reset Default Folders": projects in "My Screensavers" under the documents folder, slides and
// music in the user's pictures and music folders (or new ones under the documents folder). Each
// folder is created with its missing levels; one that neither exists nor can be made stays
// empty in the result and the caller keeps what it had.
DefaultFolders ResetDefaultFolders(const UserFolders& folders);

}  // namespace tess::maker
