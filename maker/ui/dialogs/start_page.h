// The start page ("frmStart"): the ways to begin a project, a new one, the wizard, the open
// dialog or a recent project. It opens at start-up (unless switched off) and after File, New
// Project in a reduced form without the Recent tab and the check box.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QListWidget;
class QStackedWidget;
class QTabBar;
class QTreeWidget;

namespace tess {
class SettingsStore;
}

namespace tess::maker {

class Prompts;

// What the start page asks of the main window.
struct StartPageActions {
    std::function<void()> openWizard;
    std::function<void()> openProject;                // the open dialog
    std::function<void(const QString&)> loadProject;  // a recent project
    std::function<void()> recentProjectsChanged;      // entries were removed
};

class StartPage : public QDialog {
    Q_OBJECT

  public:
    enum class Form { StartUp = 0, NewProject = 1 };

    StartPage(SettingsStore& store, Prompts& prompts, StartPageActions actions, QWidget* parent);

    // Fills the page for the form and shows it modally (it returns at once).
    void ShowMe(Form form);
    // The first part of ShowMe, for tests that drive the page without its event loop.
    void Fill(Form form);

    QListWidget* NewItems() const { return newList_; }
    QTreeWidget* RecentItems() const { return recentList_; }
    QTabBar* Tabs() const { return tabs_; }
    QCheckBox* DontShowBox() const { return dontShow_; }

  public slots:
    void OpenSelection();

  protected:
    void done(int result) override;

  private:
    void OpenRecent();

    SettingsStore& store_;
    Prompts& prompts_;
    StartPageActions actions_;
    Form form_ = Form::StartUp;
    QTabBar* tabs_;
    QStackedWidget* lists_;
    QListWidget* newList_;
    QTreeWidget* recentList_;
    QCheckBox* dontShow_;
};

}  // namespace tess::maker
