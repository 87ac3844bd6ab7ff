// The options dialog ("frmOptions"): the project's options (contact details, logo, what the
// screensaver's users may change) and the maker's own preferences (components loaded at
// start-up, friendly warnings, default folders), one page each. Applying changes the project's
// options as one undo step and stores them as the defaults of new projects.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "maker/core/first_run_folders.h"

class QPushButton;
class QStatusBar;
class QTabWidget;

namespace tess::maker {

class ComponentsPage;
class ContactPage;
class FoldersPage;
class LogoPage;
class ProjectContext;
class Prompts;
class ScreensaverOptionsPage;
class WarningsPage;

// One of the editor's remembered folders (projects, slides, music).
struct RememberedFolder {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

struct OptionsSetup {
    ProjectContext& context;
    Prompts& prompts;
    std::array<RememberedFolder, 3> folders;
    // The maker loads its components again (and an open wizard its own).
    std::function<void()> reloadComponents;
    UserFolders userFolders;  // for "Reset Default Folders"
};

class OptionsDialog : public QDialog {
    Q_OBJECT

  public:
    explicit OptionsDialog(OptionsSetup setup, QWidget* parent = nullptr);

    QTabWidget* Tabs() const { return tabs_; }
    QStatusBar* Status() const { return status_; }
    ContactPage* Contact() const { return contact_; }
    LogoPage* Logo() const { return logo_; }
    ScreensaverOptionsPage* SaverOptions() const { return saverOptions_; }
    ComponentsPage* Components() const { return components_; }
    WarningsPage* Warnings() const { return warnings_; }
    FoldersPage* Folders() const { return folders_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* ApplyButton() const { return apply_; }
    QPushButton* CancelButton() const { return cancel_; }

    // Applies every page; false when a folder could not be taken (the rest is applied).
    bool ApplyOptions();

  private:
    void LoadPages();
    void ShowHint(int page);

    OptionsSetup setup_;
    QTabWidget* tabs_;
    QStatusBar* status_;
    ContactPage* contact_;
    LogoPage* logo_;
    ScreensaverOptionsPage* saverOptions_;
    ComponentsPage* components_;
    WarningsPage* warnings_;
    FoldersPage* folders_;
    QPushButton* ok_;
    QPushButton* apply_;
    QPushButton* cancel_;
    std::array<QString, 3> loadedFolders_;
};

// The user's documents, pictures and music folders as the desktop names them.
UserFolders DesktopUserFolders();

}  // namespace tess::maker
