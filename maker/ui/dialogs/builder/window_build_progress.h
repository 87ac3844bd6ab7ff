// A build in the maker's window: status panel 1 and the status bar's progress bar show how far
// it is, a Cancel button beside them stops it, and the editor is locked while it runs, because
// the build reads the project's rows. The build runs on the window's thread (it asks its
// questions in message boxes and reads the project and the settings, none of which may be
// touched from another thread), so every stop check and every wait lets pending events run:
// the window repaints, Cancel and the close box work.
#pragma once

#include <QObject>

#include "maker/saver_build/build_progress.h"

class QMainWindow;
class QPushButton;

namespace tess::maker {

class ProjectContext;

class WindowBuildProgress : public QObject, public BuildProgress {
    Q_OBJECT

  public:
    // `status` shows the texts and the progress bar (0 to 100) in `window`'s status bar.
    WindowBuildProgress(QMainWindow* window, ProjectContext& context, ProjectProgress& status);

    void SetBuildInProgress(bool inProgress) override;
    void SetProgressMaximum(int maximum) override;
    bool StopRequested() override;
    void Pause(int milliseconds) override;

    void ShowProgressBar() override;
    void SetProgressValue(int value) override;
    void HideProgressBar() override;
    void SetStatusText(const std::string& text) override;

    // The Cancel button's work; also what closing the maker during a build does.
    void RequestStop() { stopping_ = true; }
    QPushButton* CancelButton() const { return cancel_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QMainWindow* window_;
    ProjectContext& context_;
    ProjectProgress& status_;
    QPushButton* cancel_;
    int maximum_ = 100;
    bool building_ = false;
    bool stopping_ = false;
};

}  // namespace tess::maker
