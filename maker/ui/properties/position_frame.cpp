/*
 * Builds the Position frame and turns edits into signals. Option 0 selects the list's place and
 * option 1 the X and Y boxes. ChooseEntry and SetCustom set the controls under a LoadGuard and
 * then emit placeChanged once. Load fills the controls and emits nothing. After placeChanged, the
 * owning tab reads Custom, Entry, X, Y and InFront to build its fields.
 */
#include "maker/ui/properties/position_frame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "maker/core/property_inputs.h"
#include "maker/ui/properties/panel_widgets.h"

namespace tess::maker {

PositionFrame::PositionFrame(const PositionFrameLook& look, QWidget* parent)
    : QGroupBox(" Position ", parent) {
    setObjectName(look.frameName);
    auto* grid = new QGridLayout(this);
    options_ = new QButtonGroup(this);
    auto* predefined = MakeOption("Pre-defined p&osition", look.optionArray, 0, options_, this);
    list_ = MakeList(look.listName, this);
    for (const std::string& entry : look.entries)
        list_->addItem(QString::fromStdString(entry));
    // The start entry is matched by its text. A text that is not among the entries leaves the
    // list's selection as it was.
    list_->setCurrentText(QString::fromStdString(look.startEntry));
    auto* custom = MakeOption("Custom&:", look.optionArray, 1, options_, this);
    x_ = MakeSpin(look.xName, kPositionXRange.minimum, kPositionXRange.maximum, this);
    y_ = MakeSpin(look.yName, kPositionYRange.minimum, kPositionYRange.maximum, this);
    auto* set = new QPushButton("Set", this);
    set->setObjectName(look.setName);
    inFront_ = new QCheckBox("Bring to Front", this);
    inFront_->setObjectName(look.inFrontName);
    auto* applyAll = MakeApplyAllButton(look.applySection, this);
    if (look.stacked) {
        grid->addWidget(predefined, 0, 0, 1, 4);
        grid->addWidget(list_, 1, 0, 1, 5);
        grid->addWidget(custom, 2, 0);
        grid->addWidget(x_, 2, 1);
        grid->addWidget(y_, 2, 2);
        grid->addWidget(set, 2, 3);
        grid->addWidget(inFront_, 3, 0, 1, 2);
        grid->addWidget(applyAll, 3, 2, 1, 2);
    } else {
        grid->addWidget(predefined, 0, 0, 1, 2);
        grid->addWidget(list_, 0, 2, 1, 4);
        grid->addWidget(custom, 1, 0);
        grid->addWidget(MakeLabel("&X", x_, this), 1, 1, Qt::AlignRight);
        grid->addWidget(x_, 1, 2);
        grid->addWidget(MakeLabel("&Y", y_, this), 1, 3, Qt::AlignRight);
        grid->addWidget(y_, 1, 4);
        grid->addWidget(set, 1, 5);
        grid->addWidget(inFront_, 2, 0, 1, 3);
        grid->addWidget(applyAll, 3, 4, 1, 2);
    }
    // Row 4 is empty in both layouts and takes the spare height, so the controls stay packed at
    // the top of the frame.
    grid->setRowStretch(4, 1);
    predefined->setChecked(true);

    // A click on an option alone also emits placeChanged. Switching between pre-defined and custom
    // therefore rewrites the place from the current list entry or box values.
    connect(options_, &QButtonGroup::idClicked, this, [this] {
        if (!loading_)
            emit placeChanged();
    });
    connect(list_, &QComboBox::activated, this, [this](int entry) { ChooseEntry(entry); });
    for (QSpinBox* box : {x_, y_}) {
        // Any change to either box goes through SetCustom, which checks the custom option before
        // placeChanged. Typing an X while option 0 is checked therefore switches the frame to a
        // custom place.
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (!loading_)
                SetCustom(x_->value(), y_->value());
        });
    }
    connect(set, &QPushButton::clicked, this, [this] { SetCustom(x_->value(), y_->value()); });
    connect(inFront_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_)
            emit inFrontToggled(on);
    });
    connect(applyAll, &QPushButton::clicked, this, &PositionFrame::applyAllClicked);
}

// With an entry, only option 0 and the list index change, and the boxes keep their old values.
// Without one, x and y are clamped to the position ranges and shown in the boxes with option 1
// checked.
void PositionFrame::Load(std::optional<int> entry, int x, int y, bool inFront) {
    LoadGuard guard(loading_);
    if (entry) {
        options_->button(0)->setChecked(true);
        list_->setCurrentIndex(*entry);
    } else {
        options_->button(1)->setChecked(true);
        x_->setValue(kPositionXRange.Clamp(x));
        y_->setValue(kPositionYRange.Clamp(y));
    }
    inFront_->setChecked(inFront);
}

void PositionFrame::ChooseEntry(int entry) {
    {
        LoadGuard guard(loading_);
        list_->setCurrentIndex(entry);
        options_->button(0)->setChecked(true);
    }
    emit placeChanged();
}

// Without the guard, each setValue would re-enter SetCustom through the boxes' valueChanged
// handler and emit placeChanged more than once. The single emit comes after the guard has restored
// the flag.
void PositionFrame::SetCustom(int x, int y) {
    {
        LoadGuard guard(loading_);
        x_->setValue(x);
        y_->setValue(y);
        options_->button(1)->setChecked(true);
    }
    emit placeChanged();
}

// Only the check box changes. The guard stops its toggled handler, so inFrontToggled is not
// emitted and the caller does the write itself.
void PositionFrame::SetInFront(bool inFront) {
    LoadGuard guard(loading_);
    inFront_->setChecked(inFront);
}

bool PositionFrame::Custom() const {
    return options_->checkedId() == 1;
}
std::string PositionFrame::Entry() const {
    return list_->currentText().toStdString();
}
int PositionFrame::X() const {
    return x_->value();
}
int PositionFrame::Y() const {
    return y_->value();
}
bool PositionFrame::InFront() const {
    return inFront_->isChecked();
}
bool PositionFrame::Typing() const {
    return x_->hasFocus() || y_->hasFocus();
}

}  // namespace tess::maker
