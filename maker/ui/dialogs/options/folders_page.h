// The options dialog's "Default Directories" page: the projects, slides and music folders with
// their folder browsers, the three output folders (which follow the projects folder) and
// "Reset Default Folders".
#pragma once

#include <QWidget>
#include <array>

#include "maker/core/first_run_folders.h"
#include "maker/core/options_rules.h"

class QLineEdit;

namespace tess::maker {

class Prompts;

class FoldersPage : public QWidget {
    Q_OBJECT

  public:
    FoldersPage(Prompts& prompts, UserFolders userFolders, QWidget* parent = nullptr);

    void Load(const std::array<QString, 3>& folders);
    std::array<QString, 3> Folders() const;
    QLineEdit* Box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    QLineEdit* OutputBox(int index) const { return outputs_[static_cast<std::size_t>(index)]; }
    void Browse(int index);
    void ResetFolders();

  private:
    Prompts& prompts_;
    UserFolders userFolders_;
    std::array<QLineEdit*, 3> boxes_{};
    std::array<QLineEdit*, 3> outputs_{};
};

// What the folder boxes are called in messages.
inline const std::array<const char*, 3> kFolderNames = {"Projects (tvp)", "Slides", "Sound files"};

}  // namespace tess::maker
