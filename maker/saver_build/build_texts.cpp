/*
 * Builds the English texts that a screensaver or slideshow build shows, filling in "Screensaver"
 * or "Slideshow" and ".scr" or ".exe" through KindWord and OutputExtension. Texts with several
 * lines join them with kCrLf, and FirstLine cuts a text back to its first line. The completion
 * report is built in layers: MissingLine rows feed MissingReportPart, CompletionLine appends that
 * part, and CompletionText adds the requirements report. PackageReportHead heads the report after
 * a package build.
 */
#include "maker/saver_build/build_texts.h"

#include "common/clean_path.h"
#include "common/error_report.h"
#include "common/records.h"

namespace tess {

std::string_view KindWord(bool slideshow) {
    return slideshow ? "Slideshow" : "Screensaver";
}

std::string_view OutputExtension(bool slideshow) {
    return slideshow ? ".exe" : ".scr";
}

std::string NoFilesText(bool slideshow) {
    std::string kind(KindWord(slideshow));
    // The kind word appears on both lines, so a slideshow project reads "Cannot create Slideshow,
    // ..." and "To create a Slideshow ...".
    return "Cannot create " + kind + ", there are no files in the project." + std::string(kCrLf) +
           "To create a " + kind +
           " you must have at least one slide or one music file in the project.";
}

std::string OrderQuestionText(bool slideshow, bool slidesOutOfOrder, bool songsOutOfOrder) {
    // The text names the music files whenever the slides are in order, including when neither flag
    // is set.
    std::string lists = slidesOutOfOrder && songsOutOfOrder ? "the slides and the music files"
                        : slidesOutOfOrder                  ? "the slides"
                                                            : "the music files";
    std::string crlf(kCrLf);
    // The Yes line, keeping the present order, is the choice SilentAnswer makes for the order
    // check.
    return "Cannot create " + std::string(KindWord(slideshow)) +
           " without sorting or re-ordering " + lists + "." + crlf +
           "Please select one of the following options:" + crlf + crlf +
           "Yes:\tTo maintain the present order by renumerating the list(s), then continue "
           "building the Screensaver" +
           crlf + "No:\tTo sort the list(s), then continue building the Screensaver" + crlf +
           "Cancel:\tTo discontinue building the Screensaver";
}

std::string InvalidPathText(bool slideshow, std::string_view name) {
    return "File name '" + std::string(name) +
           "' is invalid since the file path wasn't detected. To continue building the " +
           std::string(KindWord(slideshow)) + ", please select a file path.";
}

std::string RebuildExistingText(bool slideshow) {
    std::string kind(KindWord(slideshow));
    std::string crlf(kCrLf);
    // The three option lines say what Yes, No and Cancel do: rebuild, reuse the existing file, or
    // stop.
    return "The " + kind + " file already exists. Do you want to rebuild the " + kind + " file?" +
           crlf + "Choose one of the following options: " + crlf + crlf + "YES: to rebuild file," +
           crlf + "NO: to use existing file," + crlf + "Cancel: to discontinue package build.";
}

std::string OverwriteText(std::string_view path) {
    return "The file: \"" + std::string(path) + "\" already exists." + std::string(kCrLf) +
           "Do you want to overwrite it?";
}

// The part of the filter after '|' is the pattern; DialogFilter keeps the part before it as the
// shown filter.
SaveDialogRequest OutputSaveDialog(bool slideshow, const std::string& folder) {
    if (slideshow)
        return {"Save Slideshow as...", "Slideshow (*.exe) | *.exe", "*.exe", folder};
    return {"Save Screensaver as...", "Screensaver (*.scr) | *.scr", "*.scr", folder};
}

std::string CreatingStatus(bool slideshow) {
    return "Creating " + std::string(KindWord(slideshow)) + "...";
}

std::string BuildingStatus(bool slideshow) {
    return "Building " + std::string(KindWord(slideshow)) + "...";
}

std::string CompletedStatus(bool slideshow) {
    return std::string(KindWord(slideshow)) + " completed";
}

std::string VerifyingStatus(bool slideshow) {
    return "Verifying " + std::string(KindWord(slideshow)) + "...";
}

// For example, 12 and 40 give "Building Screensaver - loading files 12 (40%)".
std::string LoadingFilesStatus(long long count, int percent) {
    return "Building Screensaver - loading files " + std::to_string(count) + " (" +
           std::to_string(percent) + "%)";
}

std::string DeleteFailedText(bool slideshow, std::string_view path) {
    std::string kind(KindWord(slideshow));
    return "Operating System isn't responding to delete request, the file may be in use or "
           "locked by another process. Cannot continue building " +
           kind + " file name: '" + std::string(path) + "'." + std::string(kCrLf) +
           "To build the " + kind +
           ", either allow the Operating System to catch up and try building it again or, "
           "build the " +
           kind + " using a different file name.";
}

std::string VerifyFailedText(bool slideshow, std::string_view path) {
    std::string kind(KindWord(slideshow));
    return "File access failure. Cannot continue building " + kind + " file name: '" +
           std::string(path) + "'." + std::string(kCrLf) + "To build the " + kind +
           ", either allow the operating system to catch up and try building it again or, "
           "build the " +
           kind + " using a different file name.";
}

std::string MissingFileText(std::string_view path) {
    return "The file \"" + std::string(path) + "\" could not be loaded." + std::string(kCrLf) +
           "Do you want to continue creating the Screensaver?";
}

std::string MissingLine(std::string_view number, std::string_view path, bool backgroundPicture) {
    // The prefix sets background pictures apart from numbered slides. "3", "/m/a.jpg" and true
    // give "BackPicture: 3", a tab, the path and CR LF.
    std::string line = backgroundPicture ? "BackPicture: " : "";
    line += number;
    line += '\t';
    line += path;
    line += kCrLf;
    return line;
}

std::string FileListHeader() {
    return "Slide\tFile Name" + std::string(kCrLf) + std::string(50, '-') + std::string(kCrLf);
}

std::string MissingReportPart(std::string_view missingLines) {
    // With no missing files nothing is added, so the completion line ends at "successfully.".
    if (missingLines.empty())
        return "";
    std::string crlf(kCrLf);
    // Two line breaks separate the list from the line before it. The rows are appended as given
    // and end in CR LF when MissingLine wrote them.
    return crlf + crlf + "The following files could not be loaded:" + crlf + crlf +
           FileListHeader() + std::string(missingLines);
}

std::string CompletionLine(bool slideshow, std::string_view path, std::string_view missingLines) {
    // For example, "Screensaver /p/a.scr completed successfully.", with nothing after it when no
    // file was missing.
    return std::string(KindWord(slideshow)) + " " + std::string(path) + " completed successfully." +
           MissingReportPart(missingLines);
}

std::string CompletionText(bool slideshow, std::string_view path, std::string_view missingLines,
                           std::string_view requirementsReport) {
    // The two line breaks are added even when the requirements report is empty.
    return CompletionLine(slideshow, path, missingLines) + std::string(kCrLf) + std::string(kCrLf) +
           std::string(requirementsReport);
}

std::string NotInstalledText(std::string_view path, std::string_view problem) {
    return "The Screensaver " + std::string(path) +
           " was built but could not be installed: " + std::string(problem);
}

std::string FirstLine(std::string_view text) {
    // Without a CR LF, find gives npos and the whole text is returned.
    return std::string(text.substr(0, text.find(kCrLf)));
}

BoxIcon CompletionIcon(std::string_view missingLines, std::string_view requirementsReport) {
    // Either kind of remark turns the icon into an exclamation; only a report with neither gets
    // the information icon.
    return missingLines.empty() && requirementsReport.empty() ? BoxIcon::Information
                                                              : BoxIcon::Exclamation;
}

std::string PackageReportHead(int cabFormat, std::string_view selfExe, std::string_view folder,
                              std::string_view name, int cabinetCount) {
    // A self-extracting package is one file, so its head names only the program and ignores the
    // folder, name and count.
    if (cabFormat == 0)
        return "Screensaver package* \"" + std::string(selfExe) + "\" has completed successfully.";
    std::string crlf(kCrLf);
    std::string base(folder);
    // Each listed file is the folder joined to the file name with '/' and passed through
    // CleanPath.
    auto inFolder = [&](std::string_view file) {
        return CleanPath(base + "/" + std::string(file));
    };
    std::string text =
        "Screensaver package completed successfully, the following files are "
        "required for redistribution:" +
        crlf + crlf + inFolder("setup.exe") + crlf + inFolder("setup.lst") + crlf;
    // The names as the package writes them: the setup program and the file system are
    // case-sensitive here.
    if (cabFormat == 1)
        return text + inFolder(std::string(name) + ".CAB");
    std::string cabinets;
    // Cabinets are numbered from 1: the name "Show" with three cabinets gives "Show1.CAB,
    // Show2.CAB, Show3.CAB". A count of 0 leaves only the folder.
    for (int number = 1; number <= cabinetCount; ++number) {
        if (!cabinets.empty())
            cabinets += ", ";
        cabinets += std::string(name) + std::to_string(number) + ".CAB";
    }
    // The folder is written once, in front of the whole comma-separated cabinet list.
    return text + CleanPath(base + "/") + cabinets;
}

std::string BuildErrorContext(int errorNumber, std::string_view formName) {
    std::string context;
    // Only errPathFileAccess gets the hint line in front. Every context ends in the form's name,
    // so another error with form "frmCreateSCR" gives "frmCreateSCR - CreateScreenSaver".
    if (errorNumber == errPathFileAccess)
        context =
            "An error occurred accessing the file, the file may be in use or locked by "
            "another process." +
            std::string(kCrLf);
    return context + std::string(formName) + " - CreateScreenSaver";
}

}  // namespace tess
