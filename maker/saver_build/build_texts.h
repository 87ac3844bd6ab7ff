// The texts of a screensaver or slideshow build: questions, status lines, failure messages,
// the short failure texts of silent builds and the completion report.
#pragma once

#include <string>
#include <string_view>

#include "maker/saver_build/build_questions.h"

namespace tess {

// Short failure texts that silent builds return.
inline constexpr std::string_view kNoFilesFailure = "No files in project.";
inline constexpr std::string_view kDeleteFailure = "Couldn't delete or access the file.";
inline constexpr std::string_view kFileAccessFailure = "File access error.";
// Silent builds that end before writing anything report why.
inline constexpr std::string_view kNoOutputName = "No file name was given for the output.";
inline constexpr std::string_view kBuildStopped = "The build was stopped.";
// A silent build goes on without the Flash runtime when it cannot be found; the user is told.
inline constexpr std::string_view kFlashLeftOutWarning =
    "The Flash runtime (ruffle.js) was not found, so the package does not carry it: its Flash "
    "slides play only where the runtime is installed.";

inline constexpr std::string_view kSelectFolderTitle = "Tessavue - Select as Folder";
inline constexpr std::string_view kGeneratingReportStatus = "Completed. Generating report...";
inline constexpr std::string_view kMissingFileCheckText =
    "If more files are like this, don't show this message again until the end of compilation.";

// "Screensaver" or "Slideshow".
std::string_view KindWord(bool slideshow);
// ".scr" or ".exe".
std::string_view OutputExtension(bool slideshow);

std::string NoFilesText(bool slideshow);
std::string OrderQuestionText(bool slideshow, bool slidesOutOfOrder, bool songsOutOfOrder);
std::string InvalidPathText(bool slideshow, std::string_view name);
std::string RebuildExistingText(bool slideshow);
std::string OverwriteText(std::string_view path);
SaveDialogRequest OutputSaveDialog(bool slideshow, const std::string& folder);

std::string CreatingStatus(bool slideshow);   // "Creating Screensaver..."
std::string BuildingStatus(bool slideshow);   // "Building Screensaver..."
std::string CompletedStatus(bool slideshow);  // "Screensaver completed"
std::string VerifyingStatus(bool slideshow);  // "Verifying Screensaver..."
std::string LoadingFilesStatus(long long count, int percent);

std::string DeleteFailedText(bool slideshow, std::string_view path);
std::string VerifyFailedText(bool slideshow, std::string_view path);

std::string MissingFileText(std::string_view path);
// One line of the missing-file list: number TAB path CR LF, with "BackPicture: " in front for
// a background picture.
std::string MissingLine(std::string_view number, std::string_view path, bool backgroundPicture);

// The report part that lists missing files; empty when there are none.
std::string MissingReportPart(std::string_view missingLines);

// "Slide" TAB "File Name", a line of 50 "-": the head of a list of files in a report.
std::string FileListHeader();

// kind + " " + path + " completed successfully." + the missing part.
std::string CompletionLine(bool slideshow, std::string_view path, std::string_view missingLines);
// The completion line + two line breaks + the requirements report.
std::string CompletionText(bool slideshow, std::string_view path, std::string_view missingLines,
                           std::string_view requirementsReport);

// The saver was built, but registering it as the desktop's screensaver failed.
std::string NotInstalledText(std::string_view path, std::string_view problem);

// The first line of a text (up to its first CR LF).
std::string FirstLine(std::string_view text);

// The completion report's icon: an exclamation when files were missing or the requirements
// report says something.
BoxIcon CompletionIcon(std::string_view missingLines, std::string_view requirementsReport);

// The report's head after a package build. `cabFormat` 0 is a self-extracting program, 1 a
// CD-ROM folder, anything else a disk size with `cabinetCount` numbered cabinets.
std::string PackageReportHead(int cabFormat, std::string_view selfExe, std::string_view folder,
                              std::string_view name, int cabinetCount);

// The context line of the error report when the build fails: error 75 gets a hint that the
// file may be in use.
std::string BuildErrorContext(int errorNumber, std::string_view formName);

}  // namespace tess
