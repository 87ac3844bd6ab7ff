// The font window "Select Font" that the narrow caption tab opens from "Font&...": the caption's
// font controls with a sample. Every change is copied at once into the tab's font controls,
// which write the caption.
#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QToolButton;

namespace tess::maker {

class CaptionTab;
class ColourButton;

class FontWindow : public QDialog {
    Q_OBJECT

  public:
    FontWindow(CaptionTab& caption, QWidget* owner);

    // Places the window just below `anchor`, moved up or left to stay on its screen.
    void ShowBelow(QWidget* anchor);
    QLabel* Sample() const { return sample_; }

  private:
    void Changed();

    CaptionTab& caption_;
    bool loading_ = false;
    QComboBox* name_ = nullptr;
    QComboBox* size_ = nullptr;
    QToolButton* styles_[4] = {};
    ColourButton* foreColour_ = nullptr;
    ColourButton* backColour_ = nullptr;
    QButtonGroup* background_ = nullptr;
    QLabel* sample_ = nullptr;
};

}  // namespace tess::maker
