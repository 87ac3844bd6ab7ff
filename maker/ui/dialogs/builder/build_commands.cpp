/*
 * Provides the maker's build commands. CreatePackage may ask about saving and then calls
 * CreateScreensaver, which runs the modal Create Screensaver dialog; the dialog's build hook calls
 * Build. Build runs CreateScreenSaver on a copy of the document, then copies back the file type
 * and applies any change in slide or song order through the project's history.
 * OpenEnterpriseBuilder opens the batch builder window modally. One WindowBuildProgress, made in
 * the constructor, serves every build.
 */
#include "maker/ui/dialogs/builder/build_commands.h"

#include <QMainWindow>

#include "common/maker_settings.h"
#include "maker/ui/dialogs/builder/create_screensaver_dialog.h"
#include "maker/ui/dialogs/builder/message_box_questions.h"
#include "maker/ui/dialogs/builder/rebuild_window.h"
#include "maker/ui/dialogs/builder/window_build_progress.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/window/project_commands.h"

namespace tess::maker {

namespace {

// The suppression flag is compared as a string; any other stored value, or none at all, means the
// question is asked.
constexpr const char* kDontAskSaveKey = "DontDisplaySaveBeforeCreateSS";
constexpr const char* kDontAskValue = "256";

}  // namespace

// setup_ is declared before progress_, so it is already moved in when progress_ reads
// setup_.window from it.
BuildCommands::BuildCommands(BuildCommandsSetup setup)
    : QObject(setup.window),
      setup_(std::move(setup)),
      progress_(new WindowBuildProgress(setup_.window, setup_.context, setup_.status)) {}

void BuildCommands::CreateScreensaver() {
    // Nothing opens while a package build is running.
    if (setup_.context.PackageBuildRunning())
        return;
    const ProjectDocument& document = setup_.context.Document();
    CreateDialogHooks hooks;
    // Both hooks re-read the document when called, so they see a save made after the dialog
    // opened.
    hooks.projectSaved = [this] { return setup_.context.Document().saved; };
    hooks.saveProject = [this] {
        // Save may fail or be cancelled, so the saved flag is read again to report the real
        // outcome.
        setup_.projects.Save();
        return setup_.context.Document().saved;
    };
    hooks.build = [this](const BuildRequest& request) { Build(request); };
    hooks.openOptions = setup_.openOptions;
    CreateScreensaverDialog dialog(
        setup_.context.Store(), document.fileSavedName, setup_.projects.ProjectDir().toStdString(),
        document.options.Name, setup_.prompts, std::move(hooks), setup_.window);
    // This is emitted before exec so that listeners can reach the dialog during its modal loop.
    // The pointer is valid only until this method returns, because the dialog lives on the stack.
    emit createDialogOpened(&dialog);
    dialog.exec();
}

void BuildCommands::CreatePackage() {
    const ProjectDocument& document = setup_.context.Document();
    SettingsStore& store = setup_.context.Store();
    // The question is asked only for an unsaved project with at least one slide or song, and only
    // if the user has not suppressed it.
    const bool hasRows = !document.project.slides.empty() || !document.project.songs.empty();
    if (!document.saved && hasRows &&
        store.Read(kMakerSettingsApp, kMainWindowSection, kDontAskSaveKey) != kDontAskValue) {
        Question question;
        question.text =
            "It is recommended that you save your project before compiling the "
            "screensaver.\r\nDo you want to save the project?";
        // No is preselected; answering No builds without saving.
        question.preselected = Answer::No;
        question.dontShowAgainBox = true;
        const Reply reply = setup_.prompts.Ask(setup_.window, question);
        // The suppression is stored for any answer, Cancel included.
        if (reply.dontShowAgain)
            store.Write(kMakerSettingsApp, kMainWindowSection, kDontAskSaveKey, kDontAskValue);
        if (reply.answer == Answer::Cancel)
            return;
        if (reply.answer == Answer::Yes) {
            setup_.projects.Save();
            // If the save failed or was declined, nothing is built.
            if (!setup_.context.Document().saved)
                return;
        }
    }
    CreateScreensaver();
}

void BuildCommands::OpenEnterpriseBuilder() {
    if (setup_.context.PackageBuildRunning())
        return;
    RebuildWindow window({setup_.context, setup_.prompts, setup_.projects, setup_.services},
                         setup_.window);
    emit enterpriseBuilderOpened(&window);
    window.exec();
}

BuildOutcome BuildCommands::Build(const BuildRequest& request) {
    ProjectContext& context = setup_.context;
    // The build works on a copy, so that nothing the window does meanwhile can pull rows from
    // under it; what it changed in the lists comes back afterwards as one step.
    ProjectDocument working = context.Document();
    MessageBoxQuestions questions(setup_.prompts, setup_.window);
    BuildContext build{working,
                       context.Store(),
                       setup_.services.findResource,
                       questions,
                       *progress_,
                       setup_.projects.ProjectDir().toStdString(),
                       "frmMain",
                       setup_.autoConvertBitmaps ? setup_.autoConvertBitmaps() : false,
                       setup_.services.convertToJpeg,
                       setup_.services.installer.get(),
                       {}};
    // Without a package step factory, buildPackage keeps its empty default.
    if (setup_.services.makePackageStep) {
        build.buildPackage =
            setup_.services.makePackageStep(working, context.Store(), questions, *progress_);
    }
    BuildOutcome outcome = CreateScreenSaver(request, build);

    ProjectDocument& document = context.Document();
    // Of the options, only FileType is copied back; other changes the build made to the copy are
    // discarded.
    document.options.FileType = working.options.FileType;
    const std::pair<ProjectList, std::vector<Record>*> lists[] = {
        {ProjectList::Slides, &working.project.slides},
        {ProjectList::Songs, &working.project.songs}};
    for (const auto& [list, rows] : lists) {
        std::vector<Record>& current = context.History().List(list);
        // A list is written back only when its size is unchanged and its order differs. For
        // example, slides A,B,C built as C,A,B give one Sort step named "Re-order". Each list that
        // changed gets its own step.
        if (current.size() == rows->size() && current != *rows)
            context.Apply(ReorderStep(current, list, *rows, EditKind::Sort, "Re-order"));
    }
    return outcome;
}

}  // namespace tess::maker
