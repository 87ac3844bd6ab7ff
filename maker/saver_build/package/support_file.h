// CheckSupportFile: finding the files a package needs besides the built file (the setup program,
// the Flash component). A location stored under the file's settings key wins over the default;
// a file that is not there is looked for by name in the usual folders, then the user is asked
// to point at it. The Flash component is the runtime's folder: a location is found when the
// folder holds the runtime, and the user points at its script (ruffle.js).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/settings_store.h"
#include "maker/saver_build/build_questions.h"

namespace tess {

// Settings keys (section "frmMain") of the support files that exist on this platform.
inline constexpr const char* kSetupProgramKey = "Support2CV";
inline constexpr const char* kFlashComponentKey = "SWFlashOCX";
// The setup program's file name beside the maker.
inline constexpr const char* kSetupProgramFile = "tesssetup";

// The file-open dialog of the locate question.
struct LocateRequest {
    std::string title;   // "Open - Tessavue"
    std::string filter;  // "Screensaver Dependency (name)|name"
    std::string folder;  // where it opens
};
// The chosen file; nullopt when the dialog was cancelled. Empty function: always cancelled.
using LocateSupportFile = std::function<std::optional<std::string>(const LocateRequest&)>;

enum class SupportCheck { Found = 0, GaveUp = 2 };

class SupportFileChecker {
  public:
    // `searchFolders`: where a file of the same name is looked for, in order, before asking.
    SupportFileChecker(SettingsStore& store, BuildQuestions& questions, LocateSupportFile locate,
                       std::vector<std::string> searchFolders);

    // `location` is read from the key when empty, and updated with what was found.
    SupportCheck CheckSupportFile(const std::string& key, std::string& location, bool force);

    int Missing() const { return missing_; }
    void ResetMissing() { missing_ = 0; }

  private:
    SupportCheck Ask(const std::string& key, std::string& location);

    SettingsStore& store_;
    BuildQuestions& questions_;
    LocateSupportFile locate_;
    std::vector<std::string> searchFolders_;
    std::string chosenFolder_;  // the folder the user chose last in this run
    int missing_ = 0;
};

std::string SupportFileMissingText(const std::string& location, const std::string& fileName);
inline constexpr std::string_view kSupportFileInvalidText =
    "Invalid file.\r\nDo you want to try specifying the file location again?";

}  // namespace tess
