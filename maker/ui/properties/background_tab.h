// The "&Background" tab (`SetupBackground`): two colours with a gradient shape and Mirror, or a
// picture stretched, centred or tiled. Choosing one writes its fields and empties the other's.
#pragma once

#include <QWidget>

#include "common/project_model.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tess::maker {

class ColourButton;
class Prompts;
class SlideEditor;

class BackgroundTab : public QWidget {
    Q_OBJECT

  public:
    BackgroundTab(SlideEditor& editor, Prompts& prompts, QWidget* parent = nullptr);

    // `SetupBackground` with retrieve: the controls from the row, nothing written.
    void Load(const Record& row);

    // What the Background menu does.
    void ChooseColour(int which);  // 1 or 2: the colour dialog, then Colors
    void ChooseShape(int entry);
    void ToggleMirror();
    void BrowsePicture();
    void ChoosePictureSize(int option);  // 0 Stretch, 1 Center, 2 Tile
    void ApplyToAll();
    bool Mirror() const;

  private:
    void ApplyColours();
    void ApplyPicture();

    SlideEditor& editor_;
    Prompts& prompts_;
    bool loading_ = false;  // the background's guard flag
    QButtonGroup* mode_ = nullptr;
    ColourButton* colour_ = nullptr;
    ColourButton* colour2_ = nullptr;
    QComboBox* shape_ = nullptr;
    QCheckBox* mirror_ = nullptr;
    QLineEdit* path_ = nullptr;
    QButtonGroup* pictureSize_ = nullptr;
};

}  // namespace tess::maker
