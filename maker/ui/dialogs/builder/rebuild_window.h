// The Enterprise Project Builder ("frmRebuild"): a list of saved projects, built one after the
// other with the batch builder's silent rules (the engine of `tessmaker --build`), each into
// a screensaver beside its project or into a self-extracting program. The list's progress and
// the current build's progress show in two bars; failures are listed at the end.
#pragma once

#include <QDialog>
#include <QStringList>

#include "maker/ui/dialogs/builder/build_services.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace tess::maker {

class ProjectCommands;
class ProjectContext;
class Prompts;

struct RebuildSetup {
    ProjectContext& context;
    Prompts& prompts;
    ProjectCommands& projects;  // the save question and the project folder
    BuildServices services;
};

class RebuildWindow : public QDialog {
    Q_OBJECT

  public:
    explicit RebuildWindow(RebuildSetup setup, QWidget* parent = nullptr);

    // The projects listed, as full paths.
    QStringList Projects() const;
    void AddProjects(const QStringList& paths);
    bool Running() const { return running_; }

  public slots:
    void Add();
    void RemoveSelected();
    void CreateAll();

  public:
    void reject() override;

  private:
    void UpdateControls();

    RebuildSetup setup_;
    QTreeWidget* list_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* create_ = nullptr;
    QPushButton* close_ = nullptr;
    QRadioButton* screensaver_ = nullptr;
    QRadioButton* selfExtracting_ = nullptr;
    QCheckBox* overwrite_ = nullptr;
    QCheckBox* includeFlash_ = nullptr;
    QCheckBox* continueAnyway_ = nullptr;
    QProgressBar* overall_ = nullptr;
    QProgressBar* current_ = nullptr;
    QLabel* status_ = nullptr;
    bool running_ = false;
    bool stopping_ = false;
};

}  // namespace tess::maker
