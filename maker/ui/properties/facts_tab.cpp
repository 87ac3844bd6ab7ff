/*
 * Read-only labels describing a slide's file and what the preview measured. Load fills the five
 * file fields from the row. The dimensions and length arrive separately through SetMeasured,
 * SetDimensions or SetLength, and Clear empties all seven labels.
 */
#include "maker/ui/properties/facts_tab.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "common/records.h"

namespace tess::maker {

FactsTab::FactsTab(QWidget* parent) : QWidget(parent) {
    auto* outer = new QHBoxLayout(this);
    auto* frame = new QGroupBox(" Properties ", this);
    frame->setObjectName("fraProperties");
    outer->addWidget(frame);
    auto* form = new QFormLayout(frame);
    form->setLabelAlignment(Qt::AlignRight);
    // Builds plain-text labels that can be selected with the mouse, so a name containing markup
    // characters is shown exactly as stored.
    auto add = [&](const QString& caption, const QString& objectName) {
        auto* value = new QLabel(frame);
        value->setObjectName(objectName);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setTextFormat(Qt::PlainText);
        form->addRow(caption, value);
        return value;
    };
    name_ = add("Name:", "lblName");
    folder_ = add("Location:", "lblLocation");
    size_ = add("Size:", "lblSize");
    modified_ = add("Modified:", "lblModified");
    type_ = add("Type:", "lblType");
    dimensions_ = add("Dimensions:", "lblDimensions");
    length_ = add("Length:", "lblLength");
}

// Leaves the dimensions and length untouched; they keep whatever was last set until Clear or the
// Set methods replace them.
void FactsTab::Load(const Record& row) {
    name_->setText(QString::fromStdString(row[kSlideName]));
    folder_->setText(QString::fromStdString(row[kSlideFolder]));
    size_->setText(QString::fromStdString(row[kSlideSize]));
    modified_->setText(QString::fromStdString(row[kSlideModified]));
    type_->setText(QString::fromStdString(row[kSlideType]));
}

void FactsTab::Clear() {
    for (QLabel* label : {name_, folder_, size_, modified_, type_, dimensions_, length_})
        label->clear();
}

void FactsTab::SetMeasured(const QString& dimensions, const QString& length) {
    SetDimensions(dimensions);
    SetLength(length);
}

void FactsTab::SetDimensions(const QString& dimensions) {
    dimensions_->setText(dimensions);
}

void FactsTab::SetLength(const QString& length) {
    length_->setText(length);
}

}  // namespace tess::maker
