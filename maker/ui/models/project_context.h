// The project being edited and everything the panels watch: the document, its edit history,
// the settings store and the project-file environment. Panels connect to its signals and never
// talk to each other through the main window.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "common/project_file.h"
#include "common/project_lists.h"
#include "common/project_model.h"
#include "common/settings_store.h"
#include "maker/core/project_edit.h"

namespace tess::maker {

// The rows selected in one list, ascending, and its current row (-1 when none).
struct ListSelection {
    std::vector<std::size_t> rows;
    int current = -1;

    bool operator==(const ListSelection&) const = default;
};

class ProjectContext : public QObject {
    Q_OBJECT

  public:
    ProjectContext(SettingsStore& store, std::string installFolder, QObject* parent = nullptr);

    ProjectDocument& Document() { return document_; }
    const ProjectDocument& Document() const { return document_; }
    EditHistory& History() { return history_; }
    SettingsStore& Store() { return store_; }
    ProjectFileEnv FileEnv(ProjectProgress* progress = nullptr) const;
    const std::string& InstallFolder() const { return installFolder_; }

    // The one way to change the lists: through the edit history (undo step, unsaved mark).
    void Apply(EditStep step);
    // The project's options changed as one undo step (nothing when they are the same).
    void SetOptions(ProjectOptions options);

    // After the document was replaced as a whole (new, open, restore) or saved.
    void NotifyReplaced();
    void NotifySaved();

    // What the lists show as selected; the properties panel and the preview follow the slides'.
    const ListSelection& Selection(ProjectList list) const;
    void SetSelection(ProjectList list, ListSelection selection);
    // The one slide the panels edit: the current row while exactly one slide is selected.
    int EditedSlide() const;

    // The media kinds whose hosts the maker created at start-up; until then what the settings
    // allow. The slide dialog offers these kinds.
    int FileType() const;
    void SetFileType(int fileType) { fileType_ = fileType; }

    // A package build is running (asked about before the maker exits).
    bool PackageBuildRunning() const { return packageBuildRunning_; }
    void SetPackageBuildRunning(bool running) { packageBuildRunning_ = running; }

  signals:
    void edited();           // an edit was applied, undone or redone
    void replaced();         // a whole project was loaded or cleared
    void fileNameChanged();  // saved under a (new) name, or the saved mark changed
    void selectionChanged(tess::ProjectList list);

  private:
    SettingsStore& store_;
    std::string installFolder_;
    ProjectDocument document_;
    EditHistory history_;
    ListSelection slideSelection_;
    ListSelection songSelection_;
    bool packageBuildRunning_ = false;
    int fileType_ = -1;
};

}  // namespace tess::maker
