/*
 * Builds the open project into a screensaver or slideshow file, then optionally a distribution
 * package, an install and a completion report. CreateScreenSaver makes a one-shot Build and calls
 * Run. Run wraps Steps so that a thrown error becomes an error box and a Failed outcome, then
 * resets the progress display and writes one trace line. Steps goes in a fixed order: check for
 * media, check list order, settle the output name and folder, write through PayloadWriter and
 * BuildListWriter, verify the length, run the package step, then Complete. Questions go through
 * ask_, which is the silent answerer under NoMsgBox, and outcome_ gathers status, path, counts and
 * texts along the way.
 */
#include "maker/saver_build/create_screensaver.h"

#include <sys/stat.h>
#include <unistd.h>

#include "common/clean_path.h"
#include "common/error_report.h"
#include "common/project_options_block.h"
#include "common/records.h"
#include "common/temp_files.h"
#include "common/text.h"
#include "common/trace_log.h"
#include "maker/resources/maker_resource_ids.h"
#include "maker/saver_build/build_texts.h"
#include "maker/saver_build/list_order.h"
#include "maker/saver_build/stale_partials.h"
#include "player/payload/payload_text.h"
#include "player/payload/payload_writer.h"

namespace tess {

namespace {

// Passed with the routine's name to RethrowChained when an exception is reported.
constexpr std::string_view kOwner = "frmMain";
// Together with kRetryPauseMs this allows up to 11 pauses of 250 ms, about 2.75 seconds, for a
// folder to leave the output name or for the written file to reach its full length.
constexpr int kRetryRounds = 11;
constexpr int kRetryPauseMs = 250;
// Progress maximum for a build without a package; Complete sets the bar to the same value, so a
// finished build shows a full bar.
constexpr int kLocalProgressMaximum = 106;
constexpr int kPackageProgressMaximum = 200;
// The error number Template throws when the maker holds no usable template bytes.
constexpr int kErrResourceNotFound = 326;

// Whether anything stands at the path, a dangling symbolic link included: the build replaces
// whatever holds the output's name.
bool PathExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

// Uses lstat, so a symbolic link to a folder counts as a link, not a folder.
bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Follows links with stat and returns -1 for anything missing or not a regular file, which Verify
// then treats as shorter than what was written.
long long LengthOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<long long>(info.st_size);
}

// One build run that holds the request and context by reference, so both must outlive it.
class Build {
  public:
    // ask_ binds to silent_ under NoMsgBox; silent_ is declared before ask_, so it is already
    // constructed when the reference is bound.
    Build(const BuildRequest& request, BuildContext& context)
        : request_(request),
          context_(context),
          slideshow_(request.Slideshow),
          ask_(request.NoMsgBox ? static_cast<BuildQuestions&>(silent_) : context.questions) {}

    BuildOutcome Run();

  private:
    void Steps();
    bool CheckOrder();
    bool ChooseOutputName(std::string& name);
    bool CheckReplaceable(const std::string& name);
    bool WriteOutput(const std::string& name, const RequirementsResult& requirements);
    bool Verify(const std::string& name);
    void Complete(const RequirementsResult& requirements, const std::string& packageHead);
    std::string_view Template() const;
    std::string AutoConvertState() const;

    // A message box that ends the build; silent callers get `silentText` instead.
    void Fail(BuildBox box, const std::string& text, std::string_view silentText);
    // The build ends before a file was written: cancelled by the user, or, when silent, a
    // failure that says why.
    void EndWithoutBuild(std::string_view silentText);
    void ReportError();

    const BuildRequest& request_;
    BuildContext& context_;
    const bool slideshow_;
    SilentBuildQuestions silent_;
    BuildQuestions& ask_;
    BuildOutcome outcome_;
};

// The catch takes every exception, so the progress bar and the in-progress flag are always reset.
// After an early end the trace shows an empty path or zero counts.
BuildOutcome Build::Run() {
    context_.progress.SetBuildInProgress(true);
    try {
        Steps();
    } catch (...) {
        ReportError();
    }
    context_.progress.HideProgressBar();
    context_.progress.SetBuildInProgress(false);
    const char* status = outcome_.status == BuildStatus::Built       ? "built"
                         : outcome_.status == BuildStatus::Cancelled ? "cancelled"
                                                                     : "failed";
    Trace(TraceEvent::Build, {{"output", outcome_.outputPath},
                              {"status", status},
                              {"bytes", std::to_string(outcome_.bytesWritten)},
                              {"slides", std::to_string(outcome_.stored.slides)},
                              {"songs", std::to_string(outcome_.stored.songs)},
                              {"backpictures", std::to_string(outcome_.stored.backPictures)},
                              {"missing", outcome_.missing},
                              {"autoconvert", AutoConvertState()}});
    return outcome_;
}

void Build::ReportError() {
    try {
        // Only a TessError is handled here; an exception of any other type passes out of
        // ReportError and out of Run.
        RethrowChained(kOwner, "CreateScreenSaver");
    } catch (const TessError& error) {
        context_.questions.ShowError(error, BuildErrorContext(error.Number(), context_.formName));
        outcome_.status = BuildStatus::Failed;
        // A silent caller gets the error's description; otherwise the box has already told the
        // user.
        outcome_.result = request_.NoMsgBox ? error.Description() : "";
    }
}

void Build::Fail(BuildBox box, const std::string& text, std::string_view silentText) {
    outcome_.status = BuildStatus::Failed;
    if (request_.NoMsgBox) {
        outcome_.result = silentText;
        return;
    }
    // The box goes to the caller's questions rather than ask_; it is reached only when the build
    // is not silent.
    context_.questions.Ask({box, text, BoxButtons::Ok, BoxIcon::Exclamation, BoxAnswer::Ok, ""});
}

void Build::EndWithoutBuild(std::string_view silentText) {
    // With boxes, ending early means the user chose to stop, so the status is Cancelled with an
    // empty result; a silent build reports the same ending as Failed with the given text.
    outcome_.status = request_.NoMsgBox ? BuildStatus::Failed : BuildStatus::Cancelled;
    outcome_.result = request_.NoMsgBox ? std::string(silentText) : "";
}

void Build::Steps() {
    Project& project = context_.document.project;
    // Both lists empty means there is no media to store.
    if (project.slides.empty() && project.songs.empty()) {
        Fail(BuildBox::NoFiles, NoFilesText(slideshow_), kNoFilesFailure);
        return;
    }
    // A distribution build needs a package step; an empty buildPackage refuses the build before
    // anything on disk is touched.
    if (request_.Distribution && !context_.buildPackage) {
        Fail(BuildBox::Unavailable, std::string(kNoPackageBuilder), kNoPackageBuilder);
        return;
    }
    // The package folder is the system temporary folder; request_.Folder is not read here.
    const std::string packageFolder = SystemTempFolder();
    RequirementsResult requirements = Requirements(project.slides);
    if (!CheckOrder())
        return;

    context_.progress.SetProgressMaximum(request_.Distribution ? kPackageProgressMaximum
                                                               : kLocalProgressMaximum);
    context_.progress.ShowProgressBar();
    // Trims the name and adds .scr or .exe. An empty request stays empty and later leads to the
    // save dialog.
    std::string name = WithOutputExtension(request_.SCRFile, slideshow_);
    outcome_.outputPath = name;
    // A bare name like saver.scr, or one under the root alone, gets a folder from the user and is
    // joined as folder/name through CleanPath. Cancel, or closing the folder dialog, ends the
    // build with the question as the silent text.
    if (!name.empty() && LacksFolder(name)) {
        std::string question = InvalidPathText(slideshow_, name);
        BoxReply reply = ask_.Ask({BuildBox::InvalidPath, question, BoxButtons::OkCancel,
                                   BoxIcon::Warning, BoxAnswer::Ok, ""});
        std::optional<std::string> folder;
        if (reply.answer == BoxAnswer::Ok)
            folder = ask_.ChooseFolder(std::string(kSelectFolderTitle));
        if (!folder) {
            EndWithoutBuild(question);
            return;
        }
        name = CleanPath(*folder + "/" + name);
        outcome_.outputPath = name;
    }

    bool buildFile = true;
    // An existing distribution output may be reused: Yes rebuilds it, No keeps it and goes
    // straight to packaging, Cancel stops. OverWriteSelfEXEorCAB or silence takes Yes without
    // asking.
    if (request_.Distribution && PathExists(name)) {
        BoxAnswer answer = BoxAnswer::Yes;
        if (!request_.OverWriteSelfEXEorCAB && !request_.NoMsgBox) {
            answer = ask_.Ask({BuildBox::RebuildExisting, RebuildExistingText(slideshow_),
                               BoxButtons::YesNoCancel, BoxIcon::Warning, BoxAnswer::Yes, ""})
                         .answer;
        }
        if (answer == BoxAnswer::Cancel) {
            EndWithoutBuild(kBuildStopped);
            return;
        }
        buildFile = answer == BoxAnswer::Yes;
    } else if (!request_.Distribution || name.empty()) {
        if (!ChooseOutputName(name))
            return;
    }
    // The dialogs above may have changed the name; the outcome carries the final one.
    outcome_.outputPath = name;

    if (buildFile) {
        // Verify runs only after a complete write, so a stopped write is never length-checked.
        if (!WriteOutput(name, requirements) || !Verify(name))
            return;
    }
    std::string packageHead;
    if (request_.Distribution) {
        PackageResult package =
            context_.buildPackage(PackageJob{request_, name, packageFolder, requirements});
        // A failed package step leaves the built file where it is and ends the build as Failed.
        if (!package.completed) {
            outcome_.status = BuildStatus::Failed;
            outcome_.result = request_.NoMsgBox ? package.failureText : "";
            return;
        }
        packageHead = package.reportHead;
    }
    Complete(requirements, packageHead);
}

// Out-of-order lists are settled before writing, and both lists are treated whichever one was out
// of order: Yes calls ReOrder on both, No sorts both by number, and any other answer stops the
// build.
bool Build::CheckOrder() {
    Project& project = context_.document.project;
    const bool slidesOut = !IsInOrder(project.slides);
    const bool songsOut = !IsInOrder(project.songs);
    if (!slidesOut && !songsOut)
        return true;
    BoxReply reply =
        ask_.Ask({BuildBox::OrderCheck, OrderQuestionText(slideshow_, slidesOut, songsOut),
                  BoxButtons::YesNoCancel, BoxIcon::Warning, BoxAnswer::Cancel, ""});
    switch (reply.answer) {
        case BoxAnswer::Yes:
            ReOrder(project.slides);
            ReOrder(project.songs);
            return true;
        case BoxAnswer::No:
            SortByNumber(project.slides);
            SortByNumber(project.songs);
            return true;
        default:
            EndWithoutBuild(kBuildStopped);
            return false;
    }
}

// Loops until a name is usable. An empty name opens the save dialog. An existing file is accepted
// at once under OverwriteFile, or on Yes to the overwrite question. No clears the name and reopens
// the dialog, and the question's first line becomes the silent text if that dialog is then closed.
// Cancel ends the build.
bool Build::ChooseOutputName(std::string& name) {
    std::string silentText(kNoOutputName);
    for (;;) {
        if (name.empty()) {
            std::optional<std::string> chosen =
                ask_.ChooseSaveFile(OutputSaveDialog(slideshow_, context_.projectDir));
            if (!chosen || chosen->empty()) {
                EndWithoutBuild(silentText);
                return false;
            }
            name = *chosen;
            outcome_.outputPath = name;
        }
        // With OverwriteFile the finished build replaces the file.
        if (!PathExists(name) || request_.OverwriteFile)
            return true;
        std::string question = OverwriteText(name);
        BoxReply reply = ask_.Ask({BuildBox::OverwriteExisting, question, BoxButtons::YesNoCancel,
                                   BoxIcon::Question, BoxAnswer::No, ""});
        if (reply.answer == BoxAnswer::Yes)
            return true;
        if (reply.answer != BoxAnswer::No) {
            EndWithoutBuild(kBuildStopped);
            return false;
        }
        silentText = FirstLine(question);
        name.clear();
    }
}

// Whether large bitmaps were converted, for the trace: an option that is on but has no JPEG
// copies behind it says so rather than look applied.
std::string Build::AutoConvertState() const {
    if (!context_.autoConvertBitmaps)
        return "off";
    return context_.convertToJpeg ? "on" : "unavailable";
}

// IncludeFlash picks the Flash template over the plain one. A missing lookup, a missing resource
// and an empty one all throw the same error, which Run turns into an error box. The returned view
// is only as valid as the lookup's storage.
std::string_view Build::Template() const {
    const std::string_view type =
        request_.IncludeFlash ? kFlashScreenSaverType : kScreenSaverTemplateType;
    const int id = request_.IncludeFlash ? kFlashScreenSaverId : kScreenSaverTemplateId;
    std::optional<std::string_view> bytes;
    if (context_.findResource)
        bytes = context_.findResource(type, id);
    if (!bytes || bytes->empty())
        throw TessError(kErrResourceNotFound,
                        "Resource with identifier '" + std::to_string(id) + "' not found");
    return *bytes;
}

// The writer renames its finished file over the output, so an older file stays whole until the
// new one is complete: a rebuild that fails (a full disk, a stop) loses nothing. What a rename
// cannot replace is a folder; it gets the rounds of waiting that a busy file would.
bool Build::CheckReplaceable(const std::string& name) {
    // Each round tests again, so a folder that goes away after two pauses costs only 500 ms.
    for (int round = 0; round < kRetryRounds && IsFolder(name); ++round)
        context_.progress.Pause(kRetryPauseMs);
    if (!IsFolder(name))
        return true;
    Fail(BuildBox::DeleteFailed, DeleteFailedText(slideshow_, name), kDeleteFailure);
    return false;
}

// The template is fetched before anything on disk changes, so a missing resource leaves an older
// output untouched. Then the name is checked, leftover partial files are removed, and the writer
// gets the template, the three list passes, the options block and finally the index text.
bool Build::WriteOutput(const std::string& name, const RequirementsResult& requirements) {
    BuildProgress& progress = context_.progress;
    progress.SetStatusText(CreatingStatus(slideshow_));
    progress.SetProgressValue(0);
    std::string_view templateBytes = Template();
    progress.SetStatusText(BuildingStatus(slideshow_));
    if (!CheckReplaceable(name))
        return false;
    RemoveStalePartialFiles(name);

    Project& project = context_.document.project;
    // The writer reads the stop flag through this callback. An AppendFile that yields no item is
    // handled as a stop both in the list passes and in the options target below.
    PayloadWriter writer(name, [&progress] { return progress.StopRequested(); });
    writer.WriteTemplateBytes(templateBytes);
    PayloadIndexLines index;
    BuildListWriter lists(writer, index, ask_, progress,
                          static_cast<long long>(project.slides.size() + project.songs.size()),
                          context_.autoConvertBitmaps, context_.convertToJpeg);
    // Slides are walked twice, the second time after the songs and only for their background
    // pictures, so the stored order is slides, songs, backgrounds.
    const std::pair<std::vector<Record>*, ListPass> passes[] = {
        {&project.slides, ListPass::Slides},
        {&project.songs, ListPass::Songs},
        {&project.slides, ListPass::BackPictures}};
    for (const auto& [list, pass] : passes) {
        ListPassResult result = lists.CreateSSFile(*list, pass);
        outcome_.missing += result.missing;
        // Stored returns running totals, so copying after every pass keeps the outcome's counts
        // current even when a later pass stops.
        outcome_.stored = lists.Stored();
        if (result.cancelled) {
            EndWithoutBuild(kBuildStopped);
            return false;  // the writer removes what it wrote
        }
    }

    ProjectOptions& options = context_.document.options;
    // Written into the saved options: 1 for a slideshow, 0 for a screensaver.
    options.FileType = slideshow_ ? 1 : 0;
    bool stopped = false;
    // The options block appends the files it needs through this target. When the writer yields no
    // item, the lambda records the stop and throws. The catch below tells that stop from a real
    // error, which is rethrown to Run.
    BuildTarget target{requirements.needs, [&writer, &stopped](const std::string& path) {
                           std::optional<StoredItem> item = writer.AppendFile(path);
                           if (!item) {
                               stopped = true;
                               throw TessError(errInvalidCall, "The build was stopped");
                           }
                           return AppendedFile{item->Offset, item->Size};
                       }};
    try {
        SaveOptions(index.OptionsBlock, options, context_.store, target, progress);
    } catch (...) {
        if (!stopped)
            throw;
        EndWithoutBuild(kBuildStopped);
        return false;
    }
    // The index text goes in last, once every stored offset in it is known.
    writer.Finish(ComposeIndexText(index));
    outcome_.bytesWritten = writer.BytesWritten();
    progress.SetStatusText(CompletedStatus(slideshow_));
    return true;
}

// The file on disk must hold every byte the build wrote; a shorter file is never reported as
// built, and is removed.
bool Build::Verify(const std::string& name) {
    // Waits only while the file is shorter than what was written. A longer file ends the loop at
    // once but still fails the equality test below.
    for (int round = 0; round < kRetryRounds && LengthOf(name) < outcome_.bytesWritten; ++round) {
        context_.progress.SetStatusText(VerifyingStatus(slideshow_));
        context_.progress.Pause(kRetryPauseMs);
    }
    if (LengthOf(name) == outcome_.bytesWritten)
        return true;
    ::unlink(name.c_str());
    Fail(BuildBox::VerifyFailed, VerifyFailedText(slideshow_, name), kFileAccessFailure);
    return false;
}

// A distribution report opens with the package's head, then the missing list, a blank line and the
// requirements report. A local build's report comes from CompletionText.
void Build::Complete(const RequirementsResult& requirements, const std::string& packageHead) {
    BuildProgress& progress = context_.progress;
    progress.SetStatusText(std::string(kGeneratingReportStatus));
    progress.SetProgressValue(request_.Distribution ? kPackageProgressMaximum
                                                    : kLocalProgressMaximum);
    const std::string& path = outcome_.outputPath;
    const std::string crlf(kCrLf);
    outcome_.completionLine = CompletionLine(slideshow_, path, outcome_.missing);
    outcome_.unsupportedReport = requirements.unsupportedReport;
    outcome_.report =
        request_.Distribution
            ? packageHead + MissingReportPart(outcome_.missing) + crlf + crlf + requirements.report
            : CompletionText(slideshow_, path, outcome_.missing, requirements.report);

    std::string installProblem;
    // Install applies to screensavers only. Without an installer the result is a failure with a
    // fixed problem text, which is appended to the report.
    if (request_.Install && !slideshow_) {
        InstallResult installed = context_.installer
                                      ? context_.installer->Install(path)
                                      : InstallResult{false, "no screensaver host is known."};
        outcome_.installed = installed.installed;
        if (!installed.installed)
            installProblem = NotInstalledText(path, installed.problem);
    }
    if (!installProblem.empty())
        outcome_.report += crlf + crlf + installProblem;

    // The icon follows the missing items and the requirements report, but an install problem
    // overrides it with an exclamation.
    BoxIcon icon = CompletionIcon(outcome_.missing, requirements.report);
    if (request_.GenerateReport) {
        ask_.Ask({BuildBox::Completion, outcome_.report, BoxButtons::Ok,
                  installProblem.empty() ? icon : BoxIcon::Exclamation, BoxAnswer::Ok, ""});
    } else if (!installProblem.empty()) {
        ask_.Ask({BuildBox::Completion, installProblem, BoxButtons::Ok, BoxIcon::Exclamation,
                  BoxAnswer::Ok, ""});
    }
    // Settings open only after a successful install, which requires an installer to have been set.
    if (outcome_.installed)
        context_.installer->OpenSettings();
    outcome_.status = BuildStatus::Built;
    // A silent caller learns that the install it asked for did not happen.
    outcome_.result = request_.NoMsgBox ? installProblem : "";
}

}  // namespace

// Case-sensitive: show.SCR does not end in .scr, so it becomes show.SCR.scr, while a blank-only
// name stays empty.
std::string WithOutputExtension(std::string_view name, bool slideshow) {
    std::string trimmed(TrimBlanks(name));
    std::string_view extension = OutputExtension(slideshow);
    if (!trimmed.empty() && !trimmed.ends_with(extension))
        trimmed += extension;
    return trimmed;
}

// Only '/' counts as a separator: a.scr and /a.scr lack a folder, x/a.scr has one.
bool LacksFolder(std::string_view name) {
    size_t slash = name.find_last_of('/');
    return slash == std::string_view::npos || slash == 0;
}

// Each call builds and runs a fresh Build, so no state carries from one build to the next.
BuildOutcome CreateScreenSaver(const BuildRequest& request, BuildContext& context) {
    return Build(request, context).Run();
}

}  // namespace tess
