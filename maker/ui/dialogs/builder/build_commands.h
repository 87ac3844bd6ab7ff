// The maker's build commands: "Create Screensaver or Slideshow..." (the Create Screensaver
// dialog), the hidden package command (the save question first) and "Enterprise Project
// Builder..." (the batch builder window). A build of the open project runs from the maker's
// window: its questions are message boxes, its progress shows in the status bar, and the
// renumbering or sorting it asked for reaches the editor's lists as one undoable step.
#pragma once

#include <QObject>
#include <functional>

#include "maker/saver_build/create_screensaver.h"
#include "maker/ui/dialogs/builder/build_services.h"

class QDialog;
class QMainWindow;

namespace tess {
class ProjectProgress;
}

namespace tess::maker {

class ProjectCommands;
class ProjectContext;
class Prompts;
class WindowBuildProgress;

struct BuildCommandsSetup {
    QMainWindow* window = nullptr;
    ProjectContext& context;
    Prompts& prompts;
    ProjectCommands& projects;
    ProjectProgress& status;  // the window's status panels
    BuildServices services;
    std::function<bool()> autoConvertBitmaps;  // the Tools menu's option
    std::function<void()> openOptions;         // the options dialog
};

class BuildCommands : public QObject {
    Q_OBJECT

  public:
    explicit BuildCommands(BuildCommandsSetup setup);

    WindowBuildProgress& Progress() const { return *progress_; }

  public slots:
    void CreateScreensaver();
    void CreatePackage();
    void OpenEnterpriseBuilder();

  public:
    // Builds the open project with `request` from the maker's window.
    BuildOutcome Build(const BuildRequest& request);

  signals:
    // The Create Screensaver dialog opened (tests answer it from here).
    void createDialogOpened(QDialog* dialog);
    void enterpriseBuilderOpened(QDialog* dialog);

  private:
    BuildCommandsSetup setup_;
    WindowBuildProgress* progress_;
};

}  // namespace tess::maker
