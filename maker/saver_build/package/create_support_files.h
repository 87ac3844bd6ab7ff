// CreateSupportFiles: the distribution package made from a built screensaver or slideshow. The
// package folder receives the setup program (as "setup.exe"), the setup list and the cabinet(s);
// the self-extracting form packs those three into one program and removes them. The package
// step that the build calls is made here (MakePackageStep), for the maker and the batch builder.
#pragma once

#include <string>
#include <vector>

#include "common/settings_store.h"
#include "maker/saver_build/build_progress.h"
#include "maker/saver_build/build_questions.h"
#include "maker/saver_build/create_screensaver.h"
#include "maker/saver_build/package/self_extracting_exe.h"
#include "maker/saver_build/package/support_file.h"

namespace tess {

struct PackageEnvironment {
    SettingsStore& store;
    BuildQuestions& questions;  // silent requests answer through silent questions instead
    BuildProgress& progress;
    LocateSupportFile locate = {};  // the locate dialog; empty: cancelled (batch builds)
    std::string makerFolder = {};   // where the setup program is by default
    bool loadFlash = true;          // the project's LoadFlash option
    // Where a support file of the same name is looked for before asking; empty: the maker
    // folder after /usr/local/bin and /usr/bin.
    std::vector<std::string> searchFolders = {};
    ArchivePacker packArchive = DefaultArchivePacker();
};

// The distribution build of CreateScreenSaver. For the self-extracting form the package is
// made in a private folder under the job's (temporary) folder; the other forms use the
// request's Folder (the job's folder when that is empty).
PackageStep MakePackageStep(PackageEnvironment environment);

// The batch builder's step: silent answers, no locate dialog; the setup program is looked for
// beside the maker.
PackageStep MakeSilentPackageStep(SettingsStore& store, BuildProgress& progress,
                                  std::string makerFolder, bool loadFlash);

// The routine itself; the result as the build expects it.
PackageResult CreateSupportFiles(const PackageJob& job, PackageEnvironment& environment);

// The folder of the running program (/proc/self/exe), for `makerFolder`.
std::string RunningProgramFolder();

inline constexpr std::string_view kSettingUpStatus = "Setting up disribution files...";
inline constexpr std::string_view kCheckingStatus = "Checking for all required dependencies...";
inline constexpr std::string_view kCreatingCabStatus =
    "Creating CAB file(s), this may take a few minutes...";
inline constexpr std::string_view kPreparingStatus = "Preparing distribution package...";
inline constexpr std::string_view kCriticalFilesMissing =
    "There are one or more critical files missing. Cannot continue building the Screensaver "
    "package.\r\nTo resolve this issue, the Tessavue application should be reinstalled.";
inline constexpr std::string_view kDiskSpanningRefused =
    "Cabinets split over floppy disks (720 KB, 1.2 MB, 1.44 MB or 2.88 MB) cannot be made by "
    "this version of Tessavue. Choose the CD-ROM package or a self-extracting program instead.";

// "Flash OCX (Flash.ocx) could not be found." ... the question whether to go on without it.
std::string FlashMissingText();

// "Creating CAB file... " + size + " (" + percentage + "%)"; `single` for the second pass of
// the single-cabinet form.
std::string CabinetProgressText(long long cabinetBytes, long long expectedBytes, bool single);

// The progress range of the cabinet pass: (built length + 1572864) x 50 / 1048576, rounded.
int CabinetProgressRange(long long builtLength);

}  // namespace tess
