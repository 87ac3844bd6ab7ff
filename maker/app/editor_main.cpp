/*
 * Runs the editor's start-up and then its event loop. RunEditor first makes sure it is the only
 * maker on this display, handing a command-line project to the running maker otherwise. It then
 * builds the settings store, the temporary files, the first-run folders, the main window with the
 * build callbacks it needs, and the recovery keeper, while a loading window shows progress. Each
 * step inside the try block records a number that goes into the error text, so a failure shows how
 * far start-up got. Once the event loop ends, the window is destroyed before this run's temporary
 * files are cleaned.
 */
#include "maker/app/editor_main.h"

#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <optional>

#include "common/atomic_file.h"
#include "common/clean_path.h"
#include "common/error_report.h"
#include "common/maker_settings.h"
#include "common/settings_store.h"
#include "common/temp_files.h"
#include "common/trace_log.h"
#include "maker/core/add_file_filters.h"
#include "maker/core/first_run_folders.h"
#include "maker/core/recovery.h"
#include "maker/core/start_page_entries.h"
#include "maker/resources/maker_resources.h"
#include "maker/saver_build/install_session.h"
#include "maker/saver_build/package/create_support_files.h"
#include "maker/ui/dialogs/loading_window.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/dialogs/start_page.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/window/load_controls.h"
#include "maker/ui/window/main_window.h"
#include "maker/ui/window/preview_pane.h"
#include "maker/ui/window/project_commands.h"
#include "maker/ui/window/recovery_keeper.h"
#include "platform/desktop/desktop_integration.h"
#include "platform/desktop/maker_instance.h"
#include "platform/jpeg_copy.h"
#include "platform/mci/sound_devices.h"
#include "player/render/flash/flash_host_on_demand.h"
#include "player/render/hosts/host_set.h"

namespace tess::maker {

namespace {

// The process-wide values of the maker that later work reads.
struct MakerProcess {
    QDateTime StartDate;
    // Asked when music first needs it, as the player does: the device search takes longer
    // than the whole start of the window.
    std::optional<bool> NoSoundDeviceAnswer;
    // Answered once and cached, so later calls return the stored answer without searching again.
    bool NoSoundDevice() {
        if (!NoSoundDeviceAnswer)
            NoSoundDeviceAnswer = DetectNoSoundDevice();
        return *NoSoundDeviceAnswer;
    }
    std::string TempFolder;
    std::string EmptyMovieFile;
    QString HelpPage;
};

// Reads from the program's Qt resources; a missing resource gives an empty array instead of an
// error.
QByteArray Resource(const QString& name) {
    QFile file(":/tessavue/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string OwnFolder() {
    return QFileInfo(QCoreApplication::applicationFilePath()).absolutePath().toStdString();
}

// The desktop entry is rewritten to start this very executable, so project files open with the
// binary that is running now.
bool AssociateProjectFiles() {
    DesktopFiles files{
        Resource("tessavue-project.xml"),
        DesktopEntryFor(Resource("tessmaker.desktop"), QCoreApplication::applicationFilePath()),
        Resource("tessavue.svg"), Resource("application-x-tessavue-project.svg")};
    QString problem;
    if (RegisterProjectFileType(files, UserDataHome(), &problem))
        return true;
    // The failure is traced but not shown to the user; the caller then leaves the first run
    // unmarked, so the next start tries again.
    TraceCaughtError("AssociateProjectFiles", problem.toStdString());
    return false;
}

// The installed help page when there is one, else our own copy written to the user's data
// folder (a browser cannot read the program's resources).
QString PrepareHelpPage() {
    // Looked up relative to the executable's folder, as in a bin and share prefix layout;
    // canonicalFilePath resolves the .. part.
    const QString installed =
        QDir(QString::fromStdString(OwnFolder())).filePath("../share/tessavue/help/index.html");
    if (QFileInfo::exists(installed))
        return QFileInfo(installed).canonicalFilePath();
    // Rewritten on every call, so the copy always matches the help built into this program.
    const QString copy = UserDataHome() + "/tessavue/help/index.html";
    QDir().mkpath(QFileInfo(copy).absolutePath());
    const QByteArray page = Resource("help/index.html");
    WriteFileAtomically(copy.toStdString(), std::string(page.constData(), page.size()), 0644);
    return copy;
}

void WriteEmptyMovie(MakerProcess& process) {
    process.EmptyMovieFile = CleanPath(process.TempFolder + "/empty.swf");
    std::error_code error;
    // A file from an earlier run in the same temp folder is kept. A failed exists check counts as
    // missing, and the file is then written.
    if (std::filesystem::exists(process.EmptyMovieFile, error))
        return;
    const auto movie = FindMakerResource(kEmptyMovieType, kEmptyMovieId);
    if (!movie || !WriteFileAtomically(process.EmptyMovieFile, *movie, 0644))
        process.EmptyMovieFile.clear();  // a missing movie is not reported
}

// Runs after QApplication has taken its own options out of argv, and returns the first remaining
// argument that is neither empty nor an option. For tessmaker -x Show.tvp Other.tvp it gives
// Show.tvp. argv[0] is skipped.
QString ProjectArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (!argument.startsWith('-') && !argument.isEmpty())
            return argument;
    }
    return {};
}

// True when the user restored the copy.
// Every minute; TESSAVUE_RECOVERY_SECONDS shortens it for tests that kill a maker.
int RecoveryIntervalMs() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("TESSAVUE_RECOVERY_SECONDS", &ok);
    // Invalid or non-positive values fall back to one minute: TESSAVUE_RECOVERY_SECONDS=5 gives
    // 5000, while 0 or abc gives 60000.
    return ok && seconds > 0 ? seconds * 1000 : 60000;
}

// Asks once about a copy left by an earlier run. Yes returns whatever the restore reports. No
// deletes the kept copy so it is not offered again, and returns false.
bool OfferRecovery(MainWindow& window, Prompts& prompts, const RecoveryStore& store) {
    const auto found = store.FindLeftCopy();
    if (!found)
        return false;
    Question question;
    const QString name = found->projectPath.empty()
                             ? QString("a new project")
                             : QFileInfo(QString::fromStdString(found->projectPath)).fileName();
    question.text = "Tessavue did not close properly last time. A recovery copy of " + name +
                    " with unsaved changes was kept.\r\n\r\nDo you want to restore it?";
    question.withCancel = false;
    question.preselected = Answer::Yes;
    if (prompts.Ask(&window, question).answer == Answer::Yes)
        return window.Projects().RestoreRecoveryCopy(QString::fromStdString(found->copyPath),
                                                     QString::fromStdString(found->projectPath));
    store.Remove();
    return false;
}

}  // namespace

int RunEditor(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessmaker");
    QApplication::setApplicationDisplayName("Tessavue");
    QApplication::setApplicationVersion("0.1.0");
    QApplication::setWindowIcon(QIcon(":/tessavue/tessavue.svg"));
    QApplication::setDesktopFileName("tessmaker");
    const QString projectPath = ProjectArgument(argc, argv);
    Trace(TraceEvent::Start,
          {{"mode", "editor"}, {"file", QCoreApplication::applicationFilePath().toStdString()}});

    DialogPrompts prompts;
    // One maker per display. A later one passes its project to the first by absolute path, since
    // the first maker runs in its own working folder, and then exits with 0. Without a project, or
    // when the handover fails, it warns and exits with 1.
    MakerInstance instance(MakerInstance::CurrentDisplay());
    if (!instance.IsFirst()) {
        if (!projectPath.isEmpty() &&
            instance.HandOver(QFileInfo(projectPath).absoluteFilePath())) {
            Trace(TraceEvent::Exit, {{"code", "0"}, {"handed", projectPath.toStdString()}});
            return 0;
        }
        prompts.Tell(nullptr, "Tessavue", "Cannot run more than one instance of Tessavue.",
                     PromptIcon::Warning);
        Trace(TraceEvent::Exit, {{"code", "1"}});
        return 1;
    }

    // step marks how far start-up got; both catch blocks put it into the error text as Global -
    // Main (n).
    int step = 0;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<TempFiles> temp;
    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<MainWindow> window;
    MakerProcess process;
    try {
        step = 2;
        // The wait cursor is restored on the success path once loading ends, and in each catch
        // block.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        process.StartDate = QDateTime::currentDateTime();
        store = MakeIniSettingsStore(DefaultSettingsFolder());

        step = 5;
        LoadingWindow loading;
        loading.show();
        loading.SetProgress(5, "Loading - Checking System Settings...");

        step = 6;
        step = 7;
        // The temp files are keyed by this thread's id, which is the same id cleaned and
        // unregistered after the event loop.
        temp = std::make_unique<TempFiles>(*store, kMakerSettingsApp,
                                           static_cast<long long>(gettid()));
        temp->CleanTempFiles(true);
        loading.SetProgress(5);
        step = 8;
        temp->RegisterThread();
        loading.SetProgress(7);
        step = 9;
        process.TempFolder = temp->PrepareTempFolder(SystemTempFolder(), kMakerSettingsApp);
        loading.SetProgress(9);

        step = 10;
        SetUpDefaultFolders(
            *store,
            {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString(),
             QStandardPaths::writableLocation(QStandardPaths::PicturesLocation).toStdString(),
             QStandardPaths::writableLocation(QStandardPaths::MusicLocation).toStdString()});
        step = 11;
        // The first run is marked only when the association succeeded, so a failed association is
        // tried again on the next start.
        if (!FirstRunCompleted(*store) && AssociateProjectFiles())
            MarkFirstRunCompleted(*store);

        step = 12;
        loading.SetProgress(10, "Loading - Checking Application Settings...");
        step = 13;
        WriteEmptyMovie(process);

        step = 15;
        loading.SetProgress(12, "Loading - Main Interface...");
        // The preview's and the test runs' slide areas get a Flash host that opens the web
        // engine with their first movie (and shares the OpenGL contexts then, not at the start,
        // which would load the OpenGL drivers into every maker); its failures leave Flash
        // reported as not installed.
        render::RegisterFlashHostOnDemand();
        context = std::make_unique<ProjectContext>(*store, OwnFolder());
        DesktopServices desktop;
        desktop.associateProjectFiles = AssociateProjectFiles;
        // The lambda holds window by reference, so it sees the window created further down. When
        // no browser opens, the page's path is shown to the user instead.
        desktop.openHelp = [&prompts, &window] {
            const QString page = PrepareHelpPage();
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
                prompts.Tell(window.get(), "Tessavue",
                             "No web browser could be started to show the help. The help page "
                             "is " +
                                 page + ".",
                             PromptIcon::Information);
        };
        desktop.build.findResource = FindMakerResource;
        desktop.build.installer = MakeSessionSaverInstaller(*store, OwnFolder());
        desktop.build.makePackageStep =
            [&prompts, &window](const ProjectDocument& document, SettingsStore& settings,
                                BuildQuestions& questions, BuildProgress& progress) {
                PackageEnvironment environment{settings, questions, progress};
                // Turns the request into Qt's ;;-separated filter string; a cancelled dialog gives
                // an empty name and therefore nullopt.
                environment.locate = [&prompts, &window](const LocateRequest& request) {
                    QStringList filters;
                    for (const std::string& entry : FileDialogFilters(request.filter))
                        filters << QString::fromStdString(entry);
                    const QString chosen = prompts.OpenFileName(
                        window.get(), QString::fromStdString(request.title),
                        QString::fromStdString(request.folder), filters.join(";;"));
                    return chosen.isEmpty() ? std::nullopt
                                            : std::optional<std::string>(chosen.toStdString());
                };
                environment.makerFolder = RunningProgramFolder();
                environment.loadFlash = document.options.LoadFlash;
                return MakePackageStep(std::move(environment));
            };
        // The temp folder's path is copied into the lambda, so later changes to process do not
        // reach it.
        desktop.build.convertToJpeg = [folder = process.TempFolder](const std::string& path) {
            return MakeJpegCopy(path, folder);
        };
        window = std::make_unique<MainWindow>(*context, prompts, desktop);
        loading.SetProgress(59, "Loading - Main Interface Settings...");
        window->RestoreState();
        // The preview's JPEG and bitmap copies are temporary files of this run.
        window->Preview()->SetTempFileMaker([&temp, &process](const std::string& extension) {
            return temp->MakeTempFile(process.TempFolder, extension);
        });
        // The keeper's store is built from the recovery folder and the display name, matching the
        // one-maker-per-display rule; the window is passed as its last argument.
        auto* keeper = new RecoveryKeeper(
            *context,
            RecoveryStore(DefaultRecoveryFolder(), MakerInstance::CurrentDisplay().toStdString()),
            RecoveryIntervalMs(), window.get());
        window->SetRecoveryKeeper(keeper);
        // Projects handed over by later makers open in this window.
        QObject::connect(&instance, &MakerInstance::projectHandedOver, &window->Projects(),
                         &ProjectCommands::OpenHandedOver);
        window->show();
        loading.SetProgress(95);
        loading.SetProgress(107, "Loading - Real Player component...");
        // Components are probed after the window is shown, and the project file type is taken from
        // the controls that loaded.
        const render::ComponentAvailability components = render::ProbeComponents();
        const LoadedControls controls =
            LoadControls(*store, components.videoDecoder, components.decoderProblem);
        context->SetFileType(controls.fileType);
        loading.SetProgress(117, "Loading - Windows Media Player component...");
        loading.SetProgress(120, "Ready");
        loading.close();
        QGuiApplication::restoreOverrideCursor();
        // Failed controls are reported only after the loading window has closed and the cursor is
        // back to normal.
        ShowFailedControls(controls, *store, prompts, window.get());

        step = 17;
        // Restored unsaved work comes first; the command line's project would replace it.
        const bool restored = OfferRecovery(*window, prompts, keeper->Store());
        // A restored copy counts as loaded, so neither the command-line project nor the start page
        // follows it.
        bool loaded = restored;
        if (!projectPath.isEmpty() && !restored) {
            loading.SetProgress(125, "Loading - Project...");
            loaded = window->Projects().OpenAtStart(projectPath);
        }
        step = 18;
        if (!loaded && !StartPageSwitchedOff(*store)) {
            // The zero delay makes the start page open once the event loop is running, over the
            // window that is already shown.
            QTimer::singleShot(0, window.get(), [&window] {
                window->StartPageDialog()->ShowMe(StartPage::Form::StartUp);
            });
        }
    } catch (const TessError& error) {
        // By this point the loading window has gone with the try block. The warning names the
        // step, and start-up still carries on to the event loop if the window was made.
        QGuiApplication::restoreOverrideCursor();
        prompts.Tell(window.get(), "Tessavue",
                     QString::fromStdString(
                         ErrorReportText(error, "Global - Main (" + std::to_string(step) + ")")),
                     PromptIcon::Warning);
    } catch (const std::exception& error) {
        QGuiApplication::restoreOverrideCursor();
        // Other exceptions are wrapped as errInvalidCall so that they produce the same report
        // text.
        prompts.Tell(
            window.get(), "Tessavue",
            QString::fromStdString(ErrorReportText(TessError(errInvalidCall, error.what()),
                                                   "Global - Main (" + std::to_string(step) + ")")),
            PromptIcon::Warning);
    }
    // Without a window there is nothing for the event loop to run.
    if (!window) {
        Trace(TraceEvent::Exit, {{"code", "1"}});
        return 1;
    }
    const int code = app.exec();
    // The window goes first, because its preview's temp-file maker refers to temp and process.
    window.reset();
    if (temp) {
        // Removes the temporary files registered for this thread, then the thread's registration.
        temp->CleanThreadFiles(temp->ThreadId());
        temp->UnregisterThread(temp->ThreadId());
    }
    Trace(TraceEvent::Exit, {{"code", std::to_string(code)}});
    return code;
}

}  // namespace tess::maker
