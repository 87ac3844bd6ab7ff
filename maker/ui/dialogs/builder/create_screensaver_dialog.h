// The Create Screensaver dialog ("frmCreateSCR"): the file type, the usage (this computer or a
// self-extracting program), the names with their browse buttons on "File Name"; saving first,
// installing, the Flash template and overwriting on "Options". Its settings are read when it
// opens and written when it closes, whichever way. "Create" checks the names, hides the
// dialog, saves the project when asked to and hands the build request to its creator.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "maker/saver_build/build_dialog_rules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tess::maker {

class Prompts;

struct CreateDialogHooks {
    std::function<bool()> projectSaved;  // the project has no unsaved changes
    std::function<bool()> saveProject;   // true when the project is saved afterwards
    std::function<void(const BuildRequest&)> build;
    std::function<void()> openOptions;  // "Options..."
};

class CreateScreensaverDialog : public QDialog {
    Q_OBJECT

  public:
    // `projectPath` keys the remembered names; `projectDir` is where the browse dialogs open;
    // `title` is the project's Name option, the package's title.
    CreateScreensaverDialog(SettingsStore& store, std::string projectPath, std::string projectDir,
                            std::string title, Prompts& prompts, CreateDialogHooks hooks,
                            QWidget* parent = nullptr);

    // What the controls show now.
    CreateDialogState State() const;

    void done(int result) override;

  private:
    QWidget* BuildFileTab();
    QWidget* BuildOptionsTab();
    void Show(const CreateDialogState& state);
    void FileTypeChanged();
    void UpdateControls();
    void BrowseSaver();
    void BrowseSetup();
    void Create();

    SettingsStore& store_;
    const std::string projectPath_;
    std::string folder_;  // where the browse dialogs open; the last chosen file's folder
    const std::string title_;
    Prompts& prompts_;
    CreateDialogHooks hooks_;
    bool generateReport_ = true;  // stored and kept; the dialog's builds always report

    QTabWidget* tabs_ = nullptr;
    QRadioButton* screensaver_ = nullptr;
    QRadioButton* slideshow_ = nullptr;
    QRadioButton* photoAlbum_ = nullptr;
    QRadioButton* gifAnimation_ = nullptr;
    QRadioButton* local_ = nullptr;
    QRadioButton* selfExtracting_ = nullptr;
    QRadioButton* mediaPackage_ = nullptr;
    QLabel* localHint_ = nullptr;
    QLabel* selfExtractingHint_ = nullptr;
    QComboBox* packageFormat_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLineEdit* saverName_ = nullptr;
    QPushButton* browseSaver_ = nullptr;
    QLabel* setupLabel_ = nullptr;
    QLineEdit* setupName_ = nullptr;
    QPushButton* browseSetup_ = nullptr;
    QCheckBox* saveFirst_ = nullptr;
    QCheckBox* install_ = nullptr;
    QCheckBox* includeFlash_ = nullptr;
    QCheckBox* overwrite_ = nullptr;
    QPushButton* create_ = nullptr;
};

}  // namespace tess::maker
