/*
 * Carries out the main window's project commands on the document held by ProjectContext: opening
 * by dialog, from the recent list, from the command line or by handover, saving, restoring a
 * recovery copy, and the checks before closing. Every open goes through LoadPath. LoadPath clears
 * the document first and then reads the file. On a TessError it shows a warning and leaves an
 * empty project. On success it notifies the context, signals the recent list and offers to relink
 * missing media. Saving goes through WriteTo, which puts the earlier file name back when the write
 * fails. AskToSave runs before any command that drops the current project, and it may itself call
 * Save.
 */
#include "maker/ui/window/project_commands.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

#include "common/atomic_file.h"
#include "common/maker_settings.h"
#include "common/project_file.h"
#include "common/trace_log.h"
#include "maker/core/project_check.h"
#include "maker/core/relink.h"
#include "maker/core/save_question.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/window/status_panels.h"

namespace tess::maker {

namespace {

// Put in front of the handler name in error reports, and passed to RethrowChained as the owner of
// LoadFile failures.
constexpr const char* kOwner = "frmMain";

// Shows the wait cursor for as long as it lives. The destructor restores the cursor, so a thrown
// error brings it back before the catch block runs.
class WaitPointer {
  public:
    WaitPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QGuiApplication::restoreOverrideCursor(); }
};

// The file's bytes, or the error a reader of it would meet.
std::string ProjectBytes(const std::string& path) {
    std::string bytes;
    // Maps each read result to an error: a missing file gives errFileNotFound and a failed read
    // gives errPermissionDenied. Only Read goes on.
    switch (ReadWholeFile(path, bytes)) {
        case FileReadResult::Missing:
            throw TessError(errFileNotFound, "File not found");
        case FileReadResult::Failed:
            throw TessError(errPermissionDenied, "Permission denied");
        case FileReadResult::Read:
            break;
    }
    // Bytes that were read but do not look like project text are reported with errInputPastEnd.
    if (!LooksLikeProjectText(bytes))
        throw TessError(errInputPastEnd, "Input past end of file");
    return bytes;
}

}  // namespace

// The check ignores case, so "Show.TVP" is kept as it is, while "Show" becomes "Show.tvp".
QString WithProjectExtension(const QString& name) {
    return name.endsWith(".tvp", Qt::CaseInsensitive) ? name : name + ".tvp";
}

ProjectCommands::ProjectCommands(ProjectContext& context, Prompts& prompts, StatusPanels* status,
                                 QWidget* window)
    : QObject(window), context_(context), prompts_(prompts), status_(status), window_(window) {
    // Read falls back to the install folder when no "Projects" value is stored in the default
    // options section.
    projectDir_ = QString::fromStdString(context.Store().Read(
        kMakerSettingsApp, kDefaultOptionsSection, "Projects", context.InstallFolder()));
}

void ProjectCommands::Report(const TessError& error, const char* handler) {
    // Drops the override cursor before the warning prompt appears.
    QGuiApplication::restoreOverrideCursor();
    // For example "frmMain - mnuFileOpen_Click", passed with the error to ErrorReportText.
    const std::string context = std::string(kOwner) + " - " + handler;
    prompts_.Tell(window_, "Tessavue", QString::fromStdString(ErrorReportText(error, context)),
                  PromptIcon::Warning);
}

bool ProjectCommands::AskToSave(const char* handler) {
    // ResolveSaveQuestion decides from the document whether to ask. The first lambda asks the
    // save-changes question and returns the answer; the second saves. Callers stop when this
    // returns false.
    return ResolveSaveQuestion(
        context_.Document(),
        [&] {
            Question question;
            question.text = kSaveChangesQuestion;
            return prompts_.Ask(window_, question).answer;
        },
        [&] {
            (void)handler;
            Save();
        });
}

void ProjectCommands::Clear() {
    // Marking the empty project as saved means the replaced notification below lets RecoveryKeeper
    // remove its recovery copy.
    ClearForm(context_.Document());
    context_.Document().saved = true;
    if (status_) {
        status_->SetStatusText("Ready");
        for (int panel : {2, 4, 5})
            status_->SetPanel(panel, {});
    }
    // Notifies last, after the document and the status panels are reset, so listeners reload an
    // empty project.
    context_.NotifyReplaced();
}

void ProjectCommands::New() {
    if (!AskToSave("mnuFileNew_Click"))
        return;
    Clear();
    // After clearing, the window is asked to show its start page.
    emit startPageRequested();
}

void ProjectCommands::Open() {
    if (!AskToSave("mnuFileOpen_Click"))
        return;
    const QString path =
        prompts_.OpenFileName(window_, "Open - Tessavue", projectDir_, kProjectFilter);
    if (path.isEmpty()) {
        // Cancelling the dialog leaves an empty project, as the command always did.
        Clear();
        return;
    }
    // The dialog folder moves only when the load succeeds, so after a failed open the dialog still
    // starts in the old folder.
    if (LoadPath(path, "mnuFileOpen_Click"))
        projectDir_ = QFileInfo(path).absolutePath();
}

void ProjectCommands::OpenRecent(const QString& path) {
    if (!AskToSave("mnuFileLastUsed_Click"))
        return;
    // Opening a recent project leaves projectDir_ unchanged.
    LoadPath(path, "mnuFileLastUsed_Click");
}

bool ProjectCommands::OpenAtStart(const QString& path) {
    return LoadPath(path, "Form_Load");
}

void ProjectCommands::OpenHandedOver(const QString& path) {
    // The window is raised and activated first, so the save question appears over a visible
    // window.
    window_->raise();
    window_->activateWindow();
    if (!AskToSave("mnuFileOpen_Click"))
        return;
    LoadPath(path, "mnuFileOpen_Click");
}

// Clears the project and loads the file. A file that cannot be read as a project gives the
// error report and leaves an empty project; the file and the settings stay untouched.
bool ProjectCommands::LoadPath(const QString& path, const char* handler) {
    // Clears before reading so that a failed load leaves an empty project. The catch clears again
    // because LoadFileFromText could have filled part of the document before it threw.
    Clear();
    ProjectDocument& document = context_.Document();
    ProjectLoadOutcome outcome;
    try {
        WaitPointer wait;
        std::string name = path.toStdString();
        // A path wrapped in double quotes has the quotes stripped: "\"show.tvp\"" becomes
        // show.tvp.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        // A name that does not end in .tvp is not read here. LoadFileFromText gets empty text with
        // the name, and its outcome decides; the InvalidFileType case below shows its warning.
        if (!QString::fromStdString(name).endsWith(".tvp", Qt::CaseInsensitive)) {
            outcome = LoadFileFromText({}, name, document, context_.FileEnv(status_));
        } else {
            std::string bytes;
            try {
                bytes = ProjectBytes(name);
            } catch (...) {
                // Read errors are passed on through RethrowChained with kOwner and "LoadFile" as
                // context.
                RethrowChained(kOwner, "LoadFile");
            }
            outcome = LoadFileFromText(bytes, name, document, context_.FileEnv(status_));
        }
    } catch (const TessError& error) {
        Clear();
        Report(error, handler);
        return false;
    }
    // An invalid file type shows the outcome's warning instead of an error report. It returns
    // false without notifying the context or signalling the recent list.
    if (outcome.status == ProjectLoadStatus::InvalidFileType) {
        prompts_.Tell(window_, "Tessavue", QString::fromStdString(outcome.warning),
                      PromptIcon::Warning);
        return false;
    }
    Trace(TraceEvent::Project, {{"action", "open"},
                                {"path", document.fileSavedName},
                                {"slides", std::to_string(document.project.slides.size())},
                                {"songs", std::to_string(document.project.songs.size())}});
    // Listeners reload first, then the recent list refreshes. The relink offer runs last, so its
    // edits apply to the project already on screen.
    context_.NotifyReplaced();
    emit recentProjectsChanged();
    OfferRelink();
    return true;
}

void ProjectCommands::OfferRelink() {
    const std::vector<MissingFile> missing = FindMissingFiles(context_.Document().project);
    if (missing.empty())
        return;
    Question question;
    // For example, with 3 files missing: "3 of the project's files could not be found…".
    question.text = QString(
                        "%1 of the project's files could not be found.\n\nDo you want to look "
                        "for them in a folder that you choose?")
                        .arg(missing.size());
    // Only Yes and No are offered, and Yes is preselected.
    question.withCancel = false;
    question.preselected = Answer::Yes;
    if (prompts_.Ask(window_, question).answer != Answer::Yes)
        return;
    const QString folder =
        prompts_.FolderName(window_, "Find Missing Files - Tessavue", QDir::homePath());
    if (folder.isEmpty())
        return;
    // RelinkSteps sets `found` to the number of files relinked. The steps are built under the wait
    // cursor and then applied one by one through context_.Apply.
    std::size_t found = 0;
    std::vector<EditStep> steps;
    {
        WaitPointer wait;
        steps = RelinkSteps(context_.Document().project, missing, folder.toStdString(), found);
    }
    for (EditStep& step : steps)
        context_.Apply(std::move(step));
    // For example: "2 of 3 missing files were found and relinked."
    prompts_.Tell(
        window_, "Tessavue",
        QString("%1 of %2 missing files were found and relinked.").arg(found).arg(missing.size()),
        PromptIcon::Information);
}

bool ProjectCommands::RestoreRecoveryCopy(const QString& copyPath, const QString& projectPath) {
    ProjectDocument& document = context_.Document();
    // The copy is not a project the user opened: it stays out of the recent projects.
    std::unique_ptr<SettingsStore> scratch = MakeMemorySettingsStore();
    try {
        // Read before clearing: clearing to a saved, empty project drops the recovery copy.
        std::string bytes;
        try {
            bytes = ProjectBytes(copyPath.toStdString());
        } catch (...) {
            RethrowChained(kOwner, "LoadFile");
        }
        // Clear runs only after the copy has been read (see above).
        Clear();
        // The file environment uses the scratch store instead of context_.FileEnv, so whatever the
        // load records in settings stays in memory.
        LoadFileFromText(bytes, copyPath.toStdString(), document,
                         ProjectFileEnv{*scratch, context_.InstallFolder(), status_});
    } catch (const TessError& error) {
        Clear();
        Report(error, "Form_Load");
        return false;
    }
    // The loaded copy takes on the project's identity: its saved name, its options owner
    // ("unknown" when the project was never saved) and an unsaved state. A later Save then writes
    // to projectPath, or goes to Save As when projectPath is empty.
    document.fileSavedName = projectPath.toStdString();
    document.options.OptionsOwner = projectPath.isEmpty() ? "unknown" : projectPath.toStdString();
    document.saved = false;
    Trace(TraceEvent::Project, {{"action", "restore"},
                                {"path", document.fileSavedName},
                                {"slides", std::to_string(document.project.slides.size())},
                                {"songs", std::to_string(document.project.songs.size())}});
    // Because `saved` is false here, the replaced notification leaves RecoveryKeeper's copy in
    // place.
    context_.NotifyReplaced();
    return true;
}

bool ProjectCommands::WriteTo(const QString& path, const char* handler) {
    ProjectDocument& document = context_.Document();
    // Remembered so the catch can put the name back after SaveFile fails.
    const std::string previousName = document.fileSavedName;
    try {
        WaitPointer wait;
        SaveFile(path.toStdString(), document, context_.FileEnv(status_));
    } catch (const TessError& error) {
        // The old file is intact (the write replaces it only when complete); the project keeps
        // the name it had, so that Save does not aim at a place that cannot be written.
        document.fileSavedName = previousName;
        Report(error, handler);
        context_.NotifySaved();
        return false;
    }
    Trace(TraceEvent::Project, {{"action", "save"},
                                {"path", document.fileSavedName},
                                {"slides", std::to_string(document.project.slides.size())},
                                {"songs", std::to_string(document.project.songs.size())}});
    context_.NotifySaved();
    // Only a successful write signals the recent list.
    emit recentProjectsChanged();
    return true;
}

bool ProjectCommands::Save() {
    const ProjectDocument& document = context_.Document();
    // A project that was never saved goes to Save As. A saved project with no changes returns true
    // without writing.
    if (document.fileSavedName.empty())
        return SaveAs();
    if (document.saved)
        return true;
    return WriteTo(QString::fromStdString(document.fileSavedName), "mnuFileSave_Click");
}

bool ProjectCommands::SaveAs() {
    const QString chosen =
        prompts_.SaveFileName(window_, "Save as - Tessavue", projectDir_, kProjectFilter);
    // An empty name means the dialog was cancelled: nothing is written and the result is false.
    if (chosen.isEmpty())
        return false;
    // For example, "show" is saved as "show.tvp".
    const QString path = WithProjectExtension(chosen);
    if (!WriteTo(path, "mnuFileSaveAs_Click"))
        return false;
    // projectDir_ follows only a successful write.
    projectDir_ = QFileInfo(path).absolutePath();
    return true;
}

bool ProjectCommands::MayClose() {
    // While a package build runs, only Yes goes on to the save question; any other answer keeps
    // the maker open.
    if (context_.PackageBuildRunning()) {
        Question question;
        question.text =
            "The Screensaver package build is still in progress, do you want to exit anyway?";
        question.icon = PromptIcon::Warning;
        if (prompts_.Ask(window_, question).answer != Answer::Yes)
            return false;
    }
    return AskToSave("mnuFileExit_Click");
}

}  // namespace tess::maker
