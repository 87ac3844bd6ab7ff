// The " Position " frame that the slide and its caption each have: a pre-defined place from a
// list or a custom place in X and Y boxes (with Set), Bring to Front and "Apply to all...". The
// tab that owns it turns the place into its own fields.
#pragma once

#include <QGroupBox>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;

namespace tess::maker {

struct PositionFrameLook {
    QString frameName;    // the frame's objectName
    QString optionArray;  // the two options' array name (index 0 pre-defined, 1 custom)
    QString listName;
    QString xName;
    QString yName;
    QString setName;
    QString inFrontName;
    int applySection = 0;  // the "Apply to all..." button's index
    // The narrow form: the list on a row of its own and the boxes without their X/Y labels.
    bool stacked = false;
    std::vector<std::string> entries;
    std::string startEntry;
};

class PositionFrame : public QGroupBox {
    Q_OBJECT

  public:
    PositionFrame(const PositionFrameLook& look, QWidget* parent);

    // Shows a stored place without raising `placeChanged`: the list's entry when it is one,
    // else the custom values.
    void Load(std::optional<int> entry, int x, int y, bool inFront);
    // What the menus do: choose a place and raise `placeChanged`.
    void ChooseEntry(int entry);
    void SetCustom(int x, int y);
    void SetInFront(bool inFront);

    bool Custom() const;
    std::string Entry() const;
    int X() const;
    int Y() const;
    bool InFront() const;
    // True while the user types in the X or Y box: the edit joins the last undo step.
    bool Typing() const;

  signals:
    void placeChanged();
    void inFrontToggled(bool inFront);
    void applyAllClicked();

  private:
    bool loading_ = false;
    QButtonGroup* options_ = nullptr;
    QComboBox* list_ = nullptr;
    QSpinBox* x_ = nullptr;
    QSpinBox* y_ = nullptr;
    QCheckBox* inFront_ = nullptr;
};

}  // namespace tess::maker
