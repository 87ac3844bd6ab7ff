// The "Si&ze && Position" tab: the slide's size (original, tile, stretch with its percentage and
// Keep proportional, custom in pixels stored as twips) and its position (a pre-defined place or
// custom pixels stored as twips), and the slide's Bring to Front, the opposite of the caption's.
#pragma once

#include <QWidget>

#include "common/project_model.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace tess::maker {

class PositionFrame;
class Prompts;
class SlideEditor;

class SizePositionTab : public QWidget {
    Q_OBJECT

  public:
    enum SizeOption { Original = 0, Tile = 1, Stretch = 2, Custom = 3 };

    SizePositionTab(SlideEditor& editor, Prompts& prompts, QWidget* parent = nullptr);

    void Load(const Record& row);
    // Narrow: the Position frame gives way to "P&osition...", which pops up `positionMenu`.
    void SetNarrow(bool narrow);
    void SetPositionMenu(QMenu* menu) { positionMenu_ = menu; }

    // What the Size and Position menus do.
    void ChooseSize(SizeOption option);
    void SetStretch(int percent);
    void ToggleProportional();
    void SetCustomSize(int width, int height);
    void ChoosePosition(int entry);
    void SetCustomPosition(int x, int y);
    void SetSlideInFront(bool inFront);
    void ApplySizeToAll();
    void ApplyPositionToAll();

    int StretchPercent() const;
    bool Proportional() const;
    int CustomWidth() const;
    int CustomHeight() const;
    int PositionX() const;
    int PositionY() const;

  private:
    void BuildSize(QGroupBox* frame);
    void ApplySize();
    void ApplyPosition();
    void UpdateStretchCaption();

    SlideEditor& editor_;
    Prompts& prompts_;
    bool loading_ = false;
    QMenu* positionMenu_ = nullptr;
    QGroupBox* sizeFrame_ = nullptr;
    PositionFrame* positionFrame_ = nullptr;
    QButtonGroup* sizeOptions_ = nullptr;
    QRadioButton* stretchOption_ = nullptr;
    QSlider* stretch_ = nullptr;
    QCheckBox* proportional_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QPushButton* positionButton_ = nullptr;
};

}  // namespace tess::maker
