// The maker's main window ("frmMain"): it places the panes, the toolbars and the menus made from
// the command table, and wires each command to the object that carries it. The behaviour lives
// in those objects: the panes, ProjectCommands, the edit history, the dialogs.
//
// ┌──────────────────────────────────────────────────────────────────────┐
// │ menu bar: File Edit View Slides Music Properties Tools Help          │
// │ tbMain: project, views, display, properties, tests, find, tools      │
// ├────────────────────────────┬─────────────────────────────────────────┤
// │ SlidePane  "Slides"    [x] │ PreviewPane                             │
// │   tbList                   │   the simulated screen, W x H pixels    │
// │   lstView                  │                                         │
// ├──── listSplit (mdblLineH) ─┤                                         │
// │ MusicPane  "Music"     [x] │                                         │
// │   tbMusic                  │                                         │
// │   lstMusic                 │                                         │
// │   music information        │                                         │
// ├──── previewSplit (cbpLineV) ┴────────────────────────────────────────┤
// │ PropertiesPanel "Slide Properties" [x]  (propertiesSplit, cbpLineH)  │
// ├──────────────────────────────────────────────────────────────────────┤
// │ status bar: panel 1 | progress | panel 2 | panel 4 | panel 5         │
// └──────────────────────────────────────────────────────────────────────┘
#pragma once

#include <QMainWindow>
#include <functional>

#include "common/project_lists.h"
#include "maker/core/display_size.h"
#include "maker/ui/dialogs/builder/build_services.h"

class QSplitter;

namespace tess::maker {

class BuildCommands;
class CommandBar;
class CommandSet;
class FindDialog;
class MusicPane;
class OptionsDialog;
class PreviewPane;
class ProjectWizard;
class ProjectCommands;
class ProjectContext;
class PropertiesPanel;
class Prompts;
class RecoveryKeeper;
class SlidePane;
class StartPage;
class StatusPanels;
class TestRunner;
class VolumeWindow;

// What the window asks of the desktop; the program fills these, tests replace them.
struct DesktopServices {
    std::function<bool()> associateProjectFiles;
    std::function<void()> openHelp;
    BuildServices build;  // the player templates, the installer, the package step
};

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    MainWindow(ProjectContext& context, Prompts& prompts, DesktopServices desktop,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    CommandSet& Commands() const { return *commands_; }
    ProjectCommands& Projects() const { return *projects_; }
    SlidePane* Slides() const { return slides_; }
    MusicPane* Music() const { return music_; }
    PreviewPane* Preview() const { return preview_; }
    PropertiesPanel* Properties() const { return properties_; }
    StatusPanels* Status() const { return status_; }
    FindDialog* Finder() const { return findDialog_; }
    StartPage* StartPageDialog() const { return startPage_; }
    CommandBar* StandardToolbar() const { return standard_; }
    BuildCommands* Builds() const { return builds_; }
    void SetRecoveryKeeper(RecoveryKeeper* keeper) { recovery_ = keeper; }

    // Restores the stored layout; call before the window is first shown.
    void RestoreState();
    void SaveState();

    // Display sizes: 0 to 4 the fixed ones, 6 the custom one.
    void ChooseDisplaySize(int index);
    int DisplaySizeIndex() const { return displayIndex_; }
    void AskCustomDisplaySize();

    // Closes the window after the questions; false when the user stayed.
    bool Exit();

    // "Options..." (also from the build dialog and the wizard, over `owner`).
    void OpenOptions(QWidget* owner = nullptr);
    // The start page's wizard, modal over the window, on the (empty) project.
    void OpenWizard();
    // The components are created again after the options changed which ones to load.
    void ReloadComponents();

  signals:
    // The modal dialogs have opened (tests answer them from here).
    void optionsOpened(tess::maker::OptionsDialog* dialog);
    void wizardOpened(tess::maker::ProjectWizard* wizard);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildLayout();
    void WireViewToggles();
    void WireDisplaySizes();
    void WireTools();
    void ClosePane(QAction* toggle, const QString& question);
    void RefreshCommands();
    void UpdateTitle();
    // Status panel 1: where the selection of `list` stands.
    void ShowListPosition(tess::ProjectList list);
    void UpdateRecentProjects();

    ProjectContext& context_;
    Prompts& prompts_;
    DesktopServices desktop_;
    CommandSet* commands_ = nullptr;
    ProjectCommands* projects_ = nullptr;
    StatusPanels* status_ = nullptr;
    CommandBar* standard_ = nullptr;
    SlidePane* slides_ = nullptr;
    TestRunner* testRunner_ = nullptr;
    MusicPane* music_ = nullptr;
    PreviewPane* preview_ = nullptr;
    PropertiesPanel* properties_ = nullptr;
    QSplitter* previewSplit_ = nullptr;
    QSplitter* propertiesSplit_ = nullptr;
    QSplitter* listSplit_ = nullptr;
    VolumeWindow* volume_ = nullptr;
    FindDialog* findDialog_ = nullptr;
    StartPage* startPage_ = nullptr;
    RecoveryKeeper* recovery_ = nullptr;
    BuildCommands* builds_ = nullptr;
    ProjectWizard* wizard_ = nullptr;  // while the wizard is open
    int displayIndex_ = 0;
    bool exitAnswered_ = false;
    bool splittersPending_ = false;
};

}  // namespace tess::maker
