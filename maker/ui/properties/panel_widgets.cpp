/*
 * Factory functions that create a control under `parent`, give it its objectName and shared
 * settings, and return it for the caller to place in a layout. The parent owns each widget through
 * Qt's object tree.
 */
#include "maker/ui/properties/panel_widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace tess::maker {

QGroupBox* MakeGroup(const QString& title, const QString& objectName, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(objectName);
    return group;
}

// The button's id in `group` equals `index`, so the group's checkedId() and button(index) use the
// same number that ends the objectName. For example, "optPosition" with 1 gives "optPosition1" and
// id 1.
QRadioButton* MakeOption(const QString& caption, const QString& arrayName, int index,
                         QButtonGroup* group, QWidget* parent) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(arrayName + QString::number(index));
    group->addButton(option, index);
    return option;
}

QSpinBox* MakeSpin(const QString& objectName, int minimum, int maximum, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(objectName);
    spin->setRange(minimum, maximum);
    // With keyboard tracking, valueChanged fires on every typed digit, not only when editing ends,
    // so each keystroke reaches the tabs' handlers.
    spin->setKeyboardTracking(true);
    spin->setAccelerated(true);
    spin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return spin;
}

QComboBox* MakeList(const QString& objectName, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QLabel* MakeLabel(const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

QPushButton* MakeApplyAllButton(int index, QWidget* parent) {
    auto* button = new QPushButton("Apply to all...", parent);
    button->setObjectName("cmdApplyAll" + QString::number(index));
    // The index is also kept as a dynamic property named "cmdApplyAll", so it can be read from the
    // button without parsing its objectName.
    button->setProperty("cmdApplyAll", index);
    return button;
}

}  // namespace tess::maker
