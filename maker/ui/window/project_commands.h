// The project commands of the main window: New, Open, Save, Save As, a recent project, a project
// named on the command line or handed over by a second start, and the questions before the
// project is dropped or the maker closes. After a project opens with missing media it offers to
// look for them under one folder.
#pragma once

#include <QObject>
#include <QString>

#include "common/error_report.h"

class QWidget;

namespace tess::maker {

class ProjectContext;
class Prompts;
class StatusPanels;

class ProjectCommands : public QObject {
    Q_OBJECT

  public:
    ProjectCommands(ProjectContext& context, Prompts& prompts, StatusPanels* status,
                    QWidget* window);

    // mstrProjectDir: the folder the project dialogs start in.
    QString ProjectDir() const { return projectDir_; }
    void SetProjectDir(const QString& folder) { projectDir_ = folder; }

  public slots:
    void New();
    void Open();
    bool Save();
    bool SaveAs();
    void OpenRecent(const QString& path);
    // The command line's project: no question, the project is empty at start.
    bool OpenAtStart(const QString& path);
    // A project handed over by a second start: the save question first.
    void OpenHandedOver(const QString& path);

  public:
    // Restores a recovery copy as the unsaved state of `projectPath` (empty for a project
    // that was never saved). False, with the error report, when the copy cannot be read.
    bool RestoreRecoveryCopy(const QString& copyPath, const QString& projectPath);

    // Exit and the close box: the package-build question, then the save question.
    bool MayClose();

  signals:
    void startPageRequested();
    void recentProjectsChanged();

  private:
    bool AskToSave(const char* handler);
    bool LoadPath(const QString& path, const char* handler);
    bool WriteTo(const QString& path, const char* handler);
    void Clear();
    void OfferRelink();
    void Report(const TessError& error, const char* handler);

    ProjectContext& context_;
    Prompts& prompts_;
    StatusPanels* status_;
    QWidget* window_;
    QString projectDir_;
};

// ".tvp" appended unless the name ends in it already (any case).
QString WithProjectExtension(const QString& name);

}  // namespace tess::maker
