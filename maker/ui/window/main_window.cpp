/*
 * Builds the editor's main window: the command set, the status panels and the project commands
 * come first, then the slide, music, preview and properties panes in three nested splitters, and
 * finally the wiring of menu actions to panes, project, build and test commands. Signals from the
 * project context keep command states, the title, the list positions and the size estimate up to
 * date after every edit or replaced project. View toggles, the display size and the window layout
 * are kept in the settings store. RestoreState runs before the first show, and the splitter
 * positions are restored only after that show has laid out the window. Exit and closeEvent share
 * one close question through exitAnswered_.
 */
#include "maker/ui/window/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/maker_settings.h"
#include "common/recent_projects.h"
#include "maker/core/list_position.h"
#include "maker/core/menu_texts.h"
#include "maker/saver_build/total_file_size.h"
#include "maker/ui/actions/command_bar.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/actions/command_table.h"
#include "maker/ui/dialogs/about_dialog.h"
#include "maker/ui/dialogs/builder/build_commands.h"
#include "maker/ui/dialogs/find_dialog.h"
#include "maker/ui/dialogs/options/options_dialog.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/dialogs/start_page.h"
#include "maker/ui/dialogs/volume_window.h"
#include "maker/ui/dialogs/wizard/project_wizard.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/preview/editor_music.h"
#include "maker/ui/properties/facts_tab.h"
#include "maker/ui/window/load_controls.h"
#include "maker/ui/window/music_pane.h"
#include "maker/ui/window/preview_pane.h"
#include "maker/ui/window/project_commands.h"
#include "maker/ui/window/properties_panel.h"
#include "maker/ui/window/recovery_keeper.h"
#include "maker/ui/window/slide_pane.h"
#include "maker/ui/window/status_panels.h"
#include "maker/ui/window/test_runner.h"
#include "maker/ui/window/window_state.h"
#include "player/render/hosts/host_set.h"

namespace tess::maker {

namespace {

constexpr const char* kDontAskPaneKey = "DontDisplayCBPExits";
constexpr const char* kDontAskValue = "256";

}  // namespace

// The order matters: the panes built in BuildLayout take *commands_, projects_ takes status_, and
// the later Wire steps need the panes to exist.
MainWindow::MainWindow(ProjectContext& context, Prompts& prompts, DesktopServices desktop,
                       QWidget* parent)
    : QMainWindow(parent), context_(context), prompts_(prompts), desktop_(std::move(desktop)) {
    setObjectName("frmMain");
    commands_ = new CommandSet(this, menuBar());
    status_ = new StatusPanels(statusBar());
    projects_ = new ProjectCommands(context, prompts, status_, this);
    BuildLayout();
    WireViewToggles();
    WireDisplaySizes();
    WireTools();

    // A shorthand that connects a command's triggered signal by its key to any receiver and slot.
    auto wire = [this](const char* key, auto receiver, auto slot) {
        connect(commands_->Action(key), &QAction::triggered, receiver, slot);
    };
    wire("file.newproject", projects_, &ProjectCommands::New);
    wire("file.open", projects_, &ProjectCommands::Open);
    wire("file.saveproject", projects_, &ProjectCommands::Save);
    wire("file.saveprojectas", projects_, &ProjectCommands::SaveAs);
    wire("file.exit", this, &MainWindow::Exit);
    connect(commands_, &CommandSet::recentProjectChosen, projects_, &ProjectCommands::OpenRecent);
    connect(projects_, &ProjectCommands::recentProjectsChanged, this,
            &MainWindow::UpdateRecentProjects);
    connect(commands_->Action("edit.undo"), &QAction::triggered, this,
            [this] { context_.History().Undo(); });
    connect(commands_->Action("edit.redo"), &QAction::triggered, this,
            [this] { context_.History().Redo(); });
    // The standard toolbar's Find searches the list that has the focus.
    connect(commands_->Action("find"), &QAction::triggered, this, [this] {
        // Find goes to the music list only when that view has the focus and the pane is visible;
        // in every other case it searches the slides.
        const bool music = music_->View()->hasFocus() && music_->isVisible();
        commands_->Action(music ? "music.find" : "slides.find")->trigger();
    });
    // The package command stays hidden: "Create Screensaver or Slideshow..." offers the same.
    commands_->Action("file.createscreensaverpackagefordistribution")->setVisible(false);
    connect(commands_->Action("tools.options"), &QAction::triggered, this,
            [this] { OpenOptions(); });
    // The callbacks are read at build time, so a build sees the option's current state. Options
    // open over whatever modal dialog is active at that moment.
    builds_ = new BuildCommands(
        {this, context_, prompts_, *projects_, *status_, desktop_.build,
         [this] { return commands_->Action("tools.autoconvertlargebitmapstojpeg")->isChecked(); },
         [this] { OpenOptions(QApplication::activeModalWidget()); }});
    wire("file.createscreensaverorslideshow", builds_, &BuildCommands::CreateScreensaver);
    wire("file.createscreensaverpackagefordistribution", builds_, &BuildCommands::CreatePackage);
    wire("tools.enterpriseprojectbuilder", builds_, &BuildCommands::OpenEnterpriseBuilder);

    connect(&context_, &ProjectContext::edited, this, &MainWindow::RefreshCommands);
    connect(&context_, &ProjectContext::replaced, this, &MainWindow::RefreshCommands);
    connect(&context_, &ProjectContext::fileNameChanged, this, &MainWindow::UpdateTitle);
    connect(&context_, &ProjectContext::edited, this, &MainWindow::UpdateTitle);
    connect(&context_, &ProjectContext::selectionChanged, this, &MainWindow::ShowListPosition);
    // An edit or a new project can change the row counts, so both lists' position texts are
    // redone, not just the one that changed.
    for (auto signal : {&ProjectContext::edited, &ProjectContext::replaced}) {
        connect(&context_, signal, this, [this] {
            ShowListPosition(ProjectList::Slides);
            ShowListPosition(ProjectList::Songs);
        });
    }
    connect(slides_, &ListPane::selectionChanged, this, &MainWindow::RefreshCommands);
    connect(music_, &ListPane::selectionChanged, this, &MainWindow::RefreshCommands);

    // The size estimate of status panel 2 follows every edit and the bitmap conversion option.
    QAction* autoConvert = commands_->Action("tools.autoconvertlargebitmapstojpeg");
    auto showSize = [this, autoConvert] {
        const long long total =
            TotalFileSize(context_.Document().project, false, autoConvert->isChecked());
        status_->SetPanel(2, QString::fromStdString(SizeEstimateText(total)));
    };
    connect(&context_, &ProjectContext::edited, this, showSize);
    connect(&context_, &ProjectContext::replaced, this, showSize);
    connect(autoConvert, &QAction::toggled, this, showSize);
    // Called once at once, so panel 2 shows the estimate before the first edit.
    showSize();

    UpdateTitle();
    UpdateRecentProjects();
    RefreshCommands();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildLayout() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The standard toolbar is the "tbMain" entry of the shared toolbar table.
    for (const ToolbarEntry& entry : ToolbarTable()) {
        if (entry.objectName == "tbMain")
            standard_ = new CommandBar(entry, *commands_, central);
    }
    layout->addWidget(standard_);

    // Nesting: propertiesSplit_ stacks previewSplit_ above the properties panel, previewSplit_
    // puts listSplit_ left of the preview, and listSplit_ stacks slides above music. Creation
    // order sets each child's index, which the stretch factors below rely on.
    propertiesSplit_ = new QSplitter(Qt::Vertical, central);
    propertiesSplit_->setObjectName("cbpLineH");
    previewSplit_ = new QSplitter(Qt::Horizontal, propertiesSplit_);
    previewSplit_->setObjectName("cbpLineV");
    listSplit_ = new QSplitter(Qt::Vertical, previewSplit_);
    listSplit_->setObjectName("mdblLineH");
    slides_ = new SlidePane(context_, *commands_, prompts_, listSplit_);
    music_ = new MusicPane(context_, *commands_, prompts_, listSplit_);
    preview_ = new PreviewPane(context_, *commands_, prompts_, previewSplit_);
    // The preview follows the navigation keys typed in the slide list.
    preview_->WatchNavigationKeys(slides_->View());
    connect(preview_, &PreviewPane::statusText, status_, &StatusPanels::SetPanel);
    // Asking to locate a file opens the slide list's dialog in its re-point mode.
    connect(preview_, &PreviewPane::locateRequested, slides_, [this] { slides_->AddFiles(true); });
    properties_ = new PropertiesPanel(context_, *commands_, prompts_, propertiesSplit_);
    // The panel writes and the preview shows: what each tells the other.
    connect(properties_, &PropertiesPanel::transitionPreviewRequested, preview_,
            &PreviewPane::PlayTransitionPreview);
    connect(properties_, &PropertiesPanel::transitionPreviewStopped, preview_,
            &PreviewPane::StopTransitionPreview);
    connect(preview_, &PreviewPane::transitionPreviewEnded, properties_,
            &PropertiesPanel::TransitionPreviewEnded);
    connect(preview_, &PreviewPane::dimensionsText, properties_->Facts(), &FactsTab::SetDimensions);
    connect(preview_, &PreviewPane::lengthText, properties_->Facts(), &FactsTab::SetLength);
    connect(preview_, &PreviewPane::shownHost, properties_, &PropertiesPanel::SetShownHost);
    for (QSplitter* split : {propertiesSplit_, previewSplit_, listSplit_})
        split->setChildrenCollapsible(false);
    // The lists keep their width and the properties their height; the preview takes the rest.
    previewSplit_->setStretchFactor(0, 0);
    previewSplit_->setStretchFactor(1, 1);
    propertiesSplit_->setStretchFactor(0, 1);
    propertiesSplit_->setStretchFactor(1, 0);
    // Starting sizes only; RestoreState and the splitters restored after show replace them.
    previewSplit_->setSizes({380, 620});
    propertiesSplit_->setSizes({470, 170});
    layout->addWidget(propertiesSplit_, 1);
    setCentralWidget(central);
    resize(1000, 700);
}

void MainWindow::WireViewToggles() {
    struct Toggle {
        const char* key;
        QWidget* target;
    };
    const Toggle toggles[] = {
        {"view.previewpane", preview_},
        {"view.slides", slides_},
        {"view.music", music_},
        {"view.slideproperties", properties_},
        {"view.statusbar", statusBar()},
        {"view.standardbuttons", standard_},
        {"view.slidebuttons", slides_->Toolbar()},
        {"view.musicbuttons", music_->Toolbar()},
    };
    for (const Toggle& toggle : toggles) {
        QAction* action = commands_->Action(toggle.key);
        // Checking before connecting means the start-up state neither writes the store nor
        // refreshes commands.
        action->setChecked(true);
        QWidget* target = toggle.target;
        connect(action, &QAction::toggled, this, [this, action, target](bool on) {
            target->setVisible(on);
            // The key comes from the action's data at toggle time, so the table loop further down
            // can set it after these connects.
            StoreToggle(context_.Store(), action->data().toString(), on);
            // Pane visibility is part of CommandState, so hiding a list changes which commands are
            // enabled.
            RefreshCommands();
        });
    }
    const std::pair<const char*, CommandBar*> labels[] = {{"view.standardtext", standard_},
                                                          {"view.slidetext", slides_->Toolbar()},
                                                          {"view.musictext", music_->Toolbar()}};
    for (const auto& [key, bar] : labels) {
        QAction* action = commands_->Action(key);
        CommandBar* target = bar;
        connect(action, &QAction::toggled, this, [this, action, target](bool on) {
            target->SetTextLabels(on);
            StoreToggle(context_.Store(), action->data().toString(), on);
        });
    }
    // These three options change nothing here except the stored setting; the resize and bitmap
    // ones have other listeners too.
    for (const char* key : {"view.showcontentswhileresizing", "tools.autopreviewtransitioneffects",
                            "tools.autoconvertlargebitmapstojpeg"}) {
        QAction* action = commands_->Action(key);
        connect(action, &QAction::toggled, this, [this, action](bool on) {
            StoreToggle(context_.Store(), action->data().toString(), on);
        });
    }
    connect(commands_->Action("view.showcontentswhileresizing"), &QAction::toggled, this,
            [this](bool on) {
                for (QSplitter* split : {propertiesSplit_, previewSplit_, listSplit_})
                    split->setOpaqueResize(on);
            });
    // Each toggle knows its settings key, so that storing needs no second table.
    for (const CommandEntry& entry : CommandTable()) {
        if (!entry.settingsKey.empty()) {
            commands_->Action(QString::fromUtf8(entry.key.data(), qsizetype(entry.key.size())))
                ->setData(QString::fromUtf8(entry.settingsKey.data(),
                                            qsizetype(entry.settingsKey.size())));
        }
    }

    connect(slides_, &PaneFrame::closeRequested, this, [this] {
        ClosePane(commands_->Action("view.slides"),
                  "Do you want to hide the Slide files?\r\nTo show it again, you can go to the "
                  "'View' menu and select 'Slides'.");
    });
    connect(music_, &PaneFrame::closeRequested, this, [this] {
        ClosePane(commands_->Action("view.music"),
                  "Do you want to hide the Music files?\r\n\r\nTo show it again, you can go to "
                  "the 'View' menu and select 'Music'.");
    });
    connect(properties_, &PropertiesPanel::closeRequested, this, [this] {
        ClosePane(commands_->Action("view.slideproperties"),
                  "Do you want to hide the Slide Properties?\r\n\r\nTo show it again, you can go "
                  "to the 'View' menu and select 'Slide Properties'.");
    });
}

// When the user has silenced the question, the pane hides without asking. A ticked box is stored
// even when the answer is No, so later closes hide without asking.
void MainWindow::ClosePane(QAction* toggle, const QString& text) {
    SettingsStore& store = context_.Store();
    if (store.Read(kMakerSettingsApp, kMainWindowSection, kDontAskPaneKey) != kDontAskValue) {
        Question question;
        question.text = text;
        question.dontShowAgainBox = true;
        const Reply reply = prompts_.Ask(this, question);
        if (reply.dontShowAgain)
            store.Write(kMakerSettingsApp, kMainWindowSection, kDontAskPaneKey, kDontAskValue);
        if (reply.answer != Answer::Yes)
            return;
    }
    // Unchecking fires the toggle's handler, which hides the pane, stores the setting and
    // refreshes commands.
    toggle->setChecked(false);
}

void MainWindow::WireDisplaySizes() {
    // The group is exclusive, so checking one display size unchecks the others.
    auto* group = new QActionGroup(this);
    for (int index = 0; index < kFixedDisplaySizes; ++index) {
        QAction* action = commands_->Action(QString("view.display%1").arg(index + 1));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, index] { ChooseDisplaySize(index); });
    }
    QAction* custom = commands_->Action("view.display6");
    group->addAction(custom);
    // The custom entry stays hidden until a custom size has been entered or restored.
    custom->setVisible(false);
    connect(custom, &QAction::triggered, this, [this] { ChooseDisplaySize(kCustomDisplayIndex); });
    connect(commands_->Action("view.displaycustom"), &QAction::triggered, this,
            &MainWindow::AskCustomDisplaySize);
}

void MainWindow::ChooseDisplaySize(int index) {
    QAction* custom = commands_->Action("view.display6");
    DisplaySize size;
    if (index == kCustomDisplayIndex) {
        // A caption that no longer parses falls back to the first fixed size.
        const auto stored = SizeFromCustomCaption(custom->text().toStdString());
        if (!stored)
            return ChooseDisplaySize(0);
        size = *stored;
    } else {
        // A bad stored index is clamped. A stored "99" gives the last fixed size, and text that
        // toInt cannot read becomes 0, the first.
        index = std::clamp(index, 0, kFixedDisplaySizes - 1);
        size = FixedDisplaySize(index);
    }
    displayIndex_ = index;
    commands_
        ->Action(index == kCustomDisplayIndex ? QString("view.display6")
                                              : QString("view.display%1").arg(index + 1))
        ->setChecked(true);
    preview_->SetDisplaySize(size);
    // Panel 5 shows the size, for example "640 x 480".
    status_->SetPanel(5, QString("%1 x %2").arg(size.width).arg(size.height));
    context_.Store().Write(kMakerSettingsApp, kMainWindowSection, "ScreenSize",
                           std::to_string(index));
}

void MainWindow::AskCustomDisplaySize() {
    const std::optional<QString> answer = prompts_.InputText(
        this, "Tessavue",
        "Please enter the desired Display Size:\r\n(Width x Height,i.e. 640 x 480)");
    // A cancelled dialog or a blank answer changes nothing.
    if (!answer || answer->trimmed().isEmpty())
        return;
    const std::optional<DisplaySize> size = ParseCustomDisplaySize(answer->toStdString());
    if (!size) {
        // Without a separator the answer is not a size at all and is ignored; a size with
        // sides below 1 is refused with a word, since the user meant a size.
        if (answer->contains(QRegularExpression("[xX,;:/]")))
            prompts_.Tell(this, "Tessavue",
                          "The display size needs a width and a height of at least 1 pixel, "
                          "for example 640 x 480.",
                          PromptIcon::Information);
        return;
    }
    const QString caption = QString::fromStdString(CustomDisplayCaption(*size));
    QAction* custom = commands_->Action("view.display6");
    custom->setText(caption);
    custom->setVisible(true);
    // The caption itself is stored, and RestoreState parses it back with SizeFromCustomCaption.
    context_.Store().Write(kMakerSettingsApp, kMainWindowSection, "DisplayCustomSize",
                           caption.toStdString());
    ChooseDisplaySize(kCustomDisplayIndex);
}

void MainWindow::WireTools() {
    // The test runs: the player's own window over the editor's rows.
    testRunner_ = new TestRunner(context_, prompts_, this);
    const std::pair<const char*, TestRunKind> runs[] = {
        {"tools.previewslide", TestRunKind::CurrentSlide},
        {"tools.testscreensaver", TestRunKind::Screensaver},
        {"tools.testslideshow", TestRunKind::Slideshow},
    };
    for (const auto& [key, kind] : runs) {
        connect(commands_->Action(key), &QAction::triggered, this,
                [this, kind] { testRunner_->Run(kind, slides_->CurrentRow()); });
    }

    QAction* associate = commands_->Action("tools.associate");
    connect(associate, &QAction::triggered, this, [this, associate] {
        // The callback is optional; an empty one counts as a failure and shows the manual steps.
        if (desktop_.associateProjectFiles && desktop_.associateProjectFiles()) {
            prompts_.Tell(this, "Tessavue",
                          "TVP File association to Tessavue was completed successfully.",
                          PromptIcon::Information);
            // After a success the command is disabled for the rest of the session.
            associate->setEnabled(false);
        } else {
            prompts_.Tell(
                this, "Tessavue",
                "TVP File association to Tessavue has failed.\r\n\r\nTo associate project files "
                "by hand, open a .tvp file's properties in your file manager, choose \"Open "
                "With\", pick Tessavue (or the command tessmaker) and set it as the default "
                "application.",
                PromptIcon::Warning);
        }
    });
    connect(commands_->Action("help.contents"), &QAction::triggered, this, [this] {
        if (desktop_.openHelp)
            desktop_.openHelp();
    });
    connect(commands_->Action("help.about"), &QAction::triggered, this, [this] {
        AboutDialog about(this);
        about.exec();
    });
    volume_ = new VolumeWindow(context_.Store(), this);
    findDialog_ = new FindDialog(context_.Store(), prompts_, this);
    StartPageActions startActions;
    startActions.openWizard = [this] { OpenWizard(); };
    startActions.openProject = [this] { projects_->Open(); };
    startActions.loadProject = [this](const QString& path) { projects_->OpenRecent(path); };
    startActions.recentProjectsChanged = [this] { UpdateRecentProjects(); };
    startPage_ = new StartPage(context_.Store(), prompts_, std::move(startActions), this);
    connect(projects_, &ProjectCommands::startPageRequested, this,
            [this] { startPage_->ShowMe(StartPage::Form::NewProject); });
    // A project that arrives otherwise (handed over by a second start) ends the choosing.
    connect(&context_, &ProjectContext::replaced, this, [this] {
        if (startPage_->isVisible())
            startPage_->reject();
    });
    slides_->SetFindDialog(findDialog_);
    music_->SetFindDialog(findDialog_);
    // The music player starts at the stored volume and then follows every change in the volume
    // window.
    preview_->Music().SetVolume(volume_->Volume());
    connect(volume_, &VolumeWindow::volumeChanged, &preview_->Music(), &EditorMusic::SetVolume);
    connect(&preview_->Music(), &EditorMusic::progressText, music_, &MusicPane::ShowPlayingTime);
    connect(commands_->Action("tools.volume"), &QAction::triggered, this, [this] {
        // Under the toolbar's button when it shows, else near the window's top left corner.
        QWidget* button = standard_->findChild<QWidget*>("tools.volume.button");
        const QPoint place = button && button->isVisible()
                                 ? button->mapToGlobal(QPoint(0, button->height()))
                                 : mapToGlobal(QPoint(30, 30));
        volume_->PopUpAt(place);
    });
}

void MainWindow::RefreshCommands() {
    CommandState state;
    state.slidePaneShown = commands_->Action("view.slides")->isChecked();
    state.musicPaneShown = commands_->Action("view.music")->isChecked();
    state.slideRows = static_cast<int>(context_.Document().project.slides.size());
    state.musicRows = static_cast<int>(context_.Document().project.songs.size());
    // Each list's current row is turned into a flag: true only when a row is current.
    state.slideCurrentRow = slides_->CurrentRow() >= 0;
    state.musicCurrentRow = music_->CurrentRow() >= 0;
    state.selectedSlides = static_cast<int>(slides_->SelectedRows().size());
    state.canUndo = context_.History().CanUndo();
    state.canRedo = context_.History().CanRedo();
    commands_->Refresh(state);
    const QString undo = QString::fromStdString(context_.History().UndoName());
    const QString redo = QString::fromStdString(context_.History().RedoName());
    // For example, an UndoName of "Add Slides" gives "&Undo Add Slides"; with nothing to undo the
    // text is plain "&Undo".
    commands_->Action("edit.undo")->setText(undo.isEmpty() ? "&Undo" : "&Undo " + undo);
    commands_->Action("edit.redo")->setText(redo.isEmpty() ? "&Redo" : "&Redo " + redo);
}

void MainWindow::ShowListPosition(ProjectList list) {
    const ListSelection& selection = context_.Selection(list);
    // The current row is zero-based with -1 for none, so current + 1 gives a one-based position or
    // 0.
    const std::string part = ListPositionPart(list, selection.rows.size(), selection.current + 1,
                                              context_.History().List(list).size());
    // Panel 1 serves both lists; its text is rebuilt from its present text and this list's part.
    status_->SetPanel(1, QString::fromStdString(
                             ListPositionText(status_->PanelText(1).toStdString(), list, part)));
}

void MainWindow::UpdateTitle() {
    const ProjectDocument& document = context_.Document();
    QString title = QString::fromStdString(MainWindowTitle(document.fileSavedName));
    setWindowTitle(title);
}

void MainWindow::UpdateRecentProjects() {
    QStringList paths;
    for (int slot = 1; slot <= kRecentMenuEntries; ++slot) {
        const std::string path = context_.Store().Read(kMakerSettingsApp, kMainWindowSection,
                                                       "FileList" + std::to_string(slot));
        if (!path.empty())
            paths << QString::fromStdString(path);
    }
    commands_->SetRecentProjects(paths);
}

void MainWindow::RestoreState() {
    SettingsStore& store = context_.Store();
    RestoreToggles(store, *commands_);
    const QString custom = QString::fromStdString(
        store.Read(kMakerSettingsApp, kMainWindowSection, "DisplayCustomSize"));
    // A stored custom caption is shown only if it still parses as a size.
    if (SizeFromCustomCaption(custom.toStdString())) {
        commands_->Action("view.display6")->setText(custom);
        commands_->Action("view.display6")->setVisible(true);
    }
    // "0" is the default when nothing is stored, so a first start uses the first fixed size.
    ChooseDisplaySize(
        QString::fromStdString(store.Read(kMakerSettingsApp, kMainWindowSection, "ScreenSize", "0"))
            .toInt());
    RestoreWindowState(store, {this, commands_, previewSplit_, propertiesSplit_, listSplit_,
                               slides_->View(), music_->View()});
    // Splitters are restored later, in showEvent, once the window has its real size.
    splittersPending_ = true;
    RefreshCommands();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show after RestoreState restores the splitters; later shows keep what the
    // user set.
    if (!splittersPending_)
        return;
    splittersPending_ = false;
    // After the show's layout has run: the stored positions are positions in the laid-out window.
    QTimer::singleShot(0, this, [this] {
        RestoreSplitters(context_.Store(), {this, commands_, previewSplit_, propertiesSplit_,
                                            listSplit_, slides_->View(), music_->View()});
    });
}

void MainWindow::SaveState() {
    SaveWindowState(context_.Store(), {this, commands_, previewSplit_, propertiesSplit_, listSplit_,
                                       slides_->View(), music_->View()});
}

// MayClose may ask about unsaved changes. When it agrees, exitAnswered_ stops closeEvent from
// asking a second time.
bool MainWindow::Exit() {
    if (!projects_->MayClose())
        return false;
    exitAnswered_ = true;
    close();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The layout is saved even when the close is then refused.
    SaveState();
    if (!exitAnswered_ && !projects_->MayClose()) {
        event->ignore();
        return;
    }
    // Cleared so that a later close asks again.
    exitAnswered_ = false;
    // The recovery copy is discarded only once the close is certain to go ahead.
    if (recovery_)
        recovery_->Discard();
    event->accept();
}

void MainWindow::OpenOptions(QWidget* owner) {
    OptionsSetup setup{
        context_, prompts_, {}, [this] { ReloadComponents(); }, DesktopUserFolders()};
    // Slot 0 is the project folder, slot 1 the slides' start folder and slot 2 the music's. Each
    // reads and writes the live value held by its owner.
    setup.folders[0] = {[this] { return projects_->ProjectDir(); },
                        [this](const QString& folder) { projects_->SetProjectDir(folder); }};
    setup.folders[1] = {[this] { return slides_->StartFolder(); },
                        [this](const QString& folder) { slides_->SetStartFolder(folder); }};
    setup.folders[2] = {[this] { return music_->StartFolder(); },
                        [this](const QString& folder) { music_->SetStartFolder(folder); }};
    OptionsDialog dialog(std::move(setup), owner ? owner : this);
    // Emitted before exec, so listeners can reach the dialog while it is open.
    emit optionsOpened(&dialog);
    dialog.exec();
}

void MainWindow::ReloadComponents() {
    // Probes the components again, updates the context's file type, tells an open wizard and
    // reports any host that failed.
    const render::ComponentAvailability components = render::ProbeComponents();
    const LoadedControls controls =
        LoadControls(context_.Store(), components.videoDecoder, components.decoderProblem);
    context_.SetFileType(controls.fileType);
    if (wizard_)
        wizard_->ComponentsReloaded();
    ShowFailedControls(controls, context_.Store(), prompts_, this);
}

void MainWindow::OpenWizard() {
    WizardSetup setup{context_,
                      prompts_,
                      [this] { return projects_->ProjectDir(); },
                      [this] { return projects_->Save() && context_.Document().saved; },
                      [this](QWidget* owner) { OpenOptions(owner); },
                      [this](const BuildRequest& request) { return builds_->Build(request); },
                      [this] {
                          QTreeView* view = slides_->View();
                          if (view->model()->rowCount() == 0)
                              return;
                          view->setCurrentIndex(view->model()->index(0, 0));
                          view->scrollToTop();
                          view->setFocus();
                      },
                      preview_->TempFiles()};
    ProjectWizard wizard(std::move(setup), this);
    // wizard_ points to a stack object and is valid only while exec runs; it is reset at once
    // afterwards.
    wizard_ = &wizard;
    emit wizardOpened(&wizard);
    wizard.exec();
    wizard_ = nullptr;
}

}  // namespace tess::maker
