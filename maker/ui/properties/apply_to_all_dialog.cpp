/*
 * Builds the modal "Apply to All" window and routes the static Ask through a replaceable function.
 * Ask calls whatever function is stored in one function-local static. By default that function
 * runs the dialog and returns the ticked boxes when it is accepted, or nullopt otherwise. SetAsker
 * replaces the function for every later Ask. The constructor lays out three group boxes of check
 * boxes over consecutive CaptionItem ranges and records each box in boxes_ by item. Ticked reads
 * the boxes back in item order, and the select button ticks or clears all of them while flipping
 * its own caption.
 */
#include "maker/ui/properties/apply_to_all_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/text.h"

namespace tess::maker {

namespace {

// Keeping the asker in a function-local static means Ask and SetAsker reach the same instance,
// created on first use, and a replacement lasts for all later calls.
ApplyToAllDialog::Asker& CurrentAsker() {
    static ApplyToAllDialog::Asker asker = [](QWidget* owner, const CaptionValues& values,
                                              int mode) -> std::optional<CaptionItems> {
        ApplyToAllDialog dialog(values, mode, owner);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Ticked();
    };
    return asker;
}

// The button's caption doubles as its state: SelectOrClearAll compares the current text with
// kSelectAll to decide which way to go.
const QString kSelectAll = "Select &All";
const QString kClearAll = "Clear &All";

}  // namespace

std::optional<CaptionItems> ApplyToAllDialog::Ask(QWidget* owner, const CaptionValues& values,
                                                  int mode) {
    return CurrentAsker()(owner, values, mode);
}

void ApplyToAllDialog::SetAsker(Asker asker) {
    CurrentAsker() = std::move(asker);
}

ApplyToAllDialog::ApplyToAllDialog(const CaptionValues& values, int mode, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmApplyToAll");
    setWindowTitle("Apply to All");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel("Do you want to apply the checked items to all slides?", this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    const CaptionItems initial = InitialCaptionItems(mode);
    // Each box starts ticked as InitialCaptionItems(mode) says for its item, and is stored in
    // boxes_[item] so Ticked and Box can find it again.
    auto makeBox = [&](CaptionItem item, QWidget* parent) {
        auto* box = new QCheckBox(QString::fromStdString(CaptionItemText(item, values)), parent);
        box->setObjectName("chkItem" + QString::number(item));
        box->setChecked(initial[item]);
        boxes_[item] = box;
        return box;
    };
    struct Group {
        const char* title;
        CaptionItem first;
        CaptionItem last;
    };
    // Each group takes the items from first to last inclusive, so the enum's order decides which
    // frame a box lands in; its grid row is its offset from the group's first item.
    const Group groups[] = {{" Message ", itemMessage, itemScrollRate},
                            {" Font ", itemFontName, itemBackground},
                            {" Position ", itemPosition, itemInFront}};
    for (const Group& group : groups) {
        auto* frame = new QGroupBox(group.title, this);
        auto* rows = new QGridLayout(frame);
        for (int i = group.first; i <= group.last; ++i) {
            const auto item = static_cast<CaptionItem>(i);
            rows->addWidget(makeBox(item, frame), i - group.first, 0);
            // Only the effects item gets a second column, a label showing the effects text in the
            // caption's own bold, italic, underline and strikeout.
            if (item == itemEffects) {
                // The styles are shown in the styles they name.
                auto* effects = new QLabel(QString::fromStdString(EffectsValueText(values)), frame);
                effects->setObjectName("lblEffects");
                QFont look = effects->font();
                look.setBold(values.bold);
                look.setItalic(values.italic);
                look.setUnderline(values.underline);
                look.setStrikeOut(values.strikeout);
                effects->setFont(look);
                rows->addWidget(effects, i - group.first, 1);
            }
        }
        // Column 2 holds nothing; stretching it keeps the boxes and the effects label packed to
        // the left.
        rows->setColumnStretch(2, 1);
        layout->addWidget(frame);
    }
    // The message box's tooltip shows the whole message, with its CRLF line breaks turned into
    // plain newlines.
    boxes_[itemMessage]->setToolTip(
        QString::fromStdString(ReplaceAll(values.message, "\r\n", "\n")));

    auto* buttons = new QHBoxLayout;
    selectAll_ = new QPushButton(kSelectAll, this);
    selectAll_->setObjectName("cmdSelectAll");
    auto* yes = new QPushButton("&Yes", this);
    yes->setObjectName("cmdYes");
    yes->setDefault(true);
    auto* no = new QPushButton("&No", this);
    no->setObjectName("cmdNo");
    buttons->addWidget(selectAll_);
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    connect(selectAll_, &QPushButton::clicked, this, &ApplyToAllDialog::SelectOrClearAll);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

// One flag per caption item, indexed by the item's enum value, kCaptionItemCount long.
CaptionItems ApplyToAllDialog::Ticked() const {
    CaptionItems ticked(kCaptionItemCount, false);
    for (int i = 0; i < kCaptionItemCount; ++i)
        ticked[static_cast<std::size_t>(i)] = boxes_[i]->isChecked();
    return ticked;
}

void ApplyToAllDialog::SelectOrClearAll() {
    // Example: on the first click the caption is "Select &All", so every box is ticked and the
    // caption becomes "Clear &All"; the next click clears them all and turns the caption back.
    const bool select = selectAll_->text() == kSelectAll;
    for (QCheckBox* box : boxes_)
        box->setChecked(select);
    selectAll_->setText(select ? kClearAll : kSelectAll);
}

}  // namespace tess::maker
