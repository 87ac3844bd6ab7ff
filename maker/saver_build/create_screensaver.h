// CreateScreenSaver: builds the open project into a screensaver (.scr) or slideshow (.exe): the
// player template carried by the maker, the media of every slide, song, background picture and
// the logo, the index text and the trailer. Serves the Create Screensaver dialog, the
// distribution build and the batch builder.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/project_model.h"
#include "common/settings_store.h"
#include "maker/saver_build/build_progress.h"
#include "maker/saver_build/build_questions.h"
#include "maker/saver_build/create_ss_file.h"
#include "maker/saver_build/requirements.h"

namespace tess {

// The arguments of a build, named as the callers pass them.
struct BuildRequest {
    bool Distribution = false;  // also build the distribution package after the file
    std::string SCRFile;        // the file to write; empty to ask
    std::string Folder;         // package folder; always replaced by the temporary folder
    int CabFormat = 1;          // 0 self-extracting program, 1 CD-ROM, else a disk size in bytes
    std::string Title;
    bool CreateFolders = false;
    bool Install = false;
    bool OverwriteFile = false;
    bool IncludeFlash = false;
    bool GenerateReport = false;
    bool Slideshow = false;
    bool OverWriteSelfEXEorCAB = false;
    bool NoMsgBox = false;  // silent: default answers, failures returned as text
    std::string SelfEXE;
};

// The maker's resources by type and id; nullopt when there is no such resource.
using ResourceLookup =
    std::function<std::optional<std::string_view>(std::string_view type, int id)>;

struct InstallResult {
    bool installed = false;
    std::string problem;  // why not, and what to do about it
};

// Registers a built screensaver as the desktop's screensaver.
class ScreensaverInstaller {
  public:
    virtual ~ScreensaverInstaller() = default;
    virtual InstallResult Install(const std::string& saverPath) = 0;
    // Opens the screensaver settings on the installed saver (after the report).
    virtual void OpenSettings() = 0;
};

struct PackageJob {
    const BuildRequest& request;
    std::string builtFile;  // the screensaver or slideshow the package carries
    std::string folder;     // the package folder
    const RequirementsResult& requirements;
};

struct PackageResult {
    bool completed = false;
    std::string failureText;  // for silent callers, when not completed
    std::string reportHead;   // see PackageReportHead
};

// The distribution package (setup folder, cabinets, self-extracting program).
using PackageStep = std::function<PackageResult(const PackageJob&)>;

// Makes the package step of one build from the project being built and the build's questions
// and progress; empty: distribution builds are refused.
using PackageStepFactory = std::function<PackageStep(const ProjectDocument&, SettingsStore&,
                                                     BuildQuestions&, BuildProgress&)>;

struct BuildContext {
    ProjectDocument& document;
    const SettingsStore& store;  // the stored default options
    ResourceLookup findResource;
    BuildQuestions& questions;
    BuildProgress& progress;
    std::string projectDir;            // where the save dialog opens
    std::string formName = "frmMain";  // names the caller in error reports
    // "Auto-Convert Large Bitmaps to JPEG". It applies only when the maker hands over its JPEG
    // copies in `convertToJpeg`; this version has none yet, so builds store every picture as it
    // is, the build's trace line says "autoconvert=unavailable" when the option is on, and no
    // TempName of the list reaches a built file.
    bool autoConvertBitmaps = false;
    JpegConverter convertToJpeg;
    ScreensaverInstaller* installer = nullptr;
    PackageStep buildPackage;  // empty: distribution builds are refused
};

enum class BuildStatus { Built, Cancelled, Failed };

struct BuildOutcome {
    BuildStatus status = BuildStatus::Failed;
    // What the routine returns: empty on success or after a message box, else the failure text
    // for silent callers.
    std::string result;
    std::string outputPath;
    long long bytesWritten = 0;
    StoredCounts stored;
    std::string missing;            // one line per item left out
    std::string completionLine;     // "<kind> <path> completed successfully." + the missing part
    std::string report;             // the whole completion report
    std::string unsupportedReport;  // its list of slides no host shows; empty when none
    bool installed = false;
};

BuildOutcome CreateScreenSaver(const BuildRequest& request, BuildContext& context);

// The name rules: trimmed; when not empty and not ending exactly (case-sensitively) in ".scr"
// (".exe" for a slideshow), that extension appended.
std::string WithOutputExtension(std::string_view name, bool slideshow);

// True for a name without a folder part or whose folder part is the root alone.
bool LacksFolder(std::string_view name);

// The text for a distribution build that this version cannot make.
inline constexpr std::string_view kNoPackageBuilder =
    "Distribution packages cannot be built by this version of Tessavue.";

}  // namespace tess
