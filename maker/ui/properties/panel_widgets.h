// Small builders shared by the slide panel's tabs, so that every tab names, sizes and guards
// its controls the same way.
#pragma once

#include <QString>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace tess::maker {

// Sets a flag for as long as it lives: the change events raised while a section loads its
// controls from the row must not write the row back.
class LoadGuard {
  public:
    explicit LoadGuard(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~LoadGuard() { flag_ = was_; }
    LoadGuard(const LoadGuard&) = delete;
    LoadGuard& operator=(const LoadGuard&) = delete;

  private:
    bool& flag_;
    bool was_;
};

QGroupBox* MakeGroup(const QString& title, const QString& objectName, QWidget* parent);
// One of an option array: objectName is the array's name followed by its index.
QRadioButton* MakeOption(const QString& caption, const QString& arrayName, int index,
                         QButtonGroup* group, QWidget* parent);
QSpinBox* MakeSpin(const QString& objectName, int minimum, int maximum, QWidget* parent);
QComboBox* MakeList(const QString& objectName, QWidget* parent);
// A label whose "&" letter moves the focus to `buddy`.
QLabel* MakeLabel(const QString& caption, QWidget* buddy, QWidget* parent);
// Each section's "Apply to all..." button (`cmdApplyAll`, index in the property).
QPushButton* MakeApplyAllButton(int index, QWidget* parent);

}  // namespace tess::maker
