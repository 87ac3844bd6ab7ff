/*
 * Keeps the slide's Size and Position controls in step with the selected row. Load fills the
 * controls from the row under a LoadGuard. User edits and menu setters go either through
 * ChooseSize to ApplySize, or through the frame's placeChanged to ApplyPosition, and both build
 * field lists for SlideEditor::Write with an undo label. Boxes show pixels, and the editor
 * converts them to twips on writing and back on loading. The two Apply to all actions gather the
 * current values, ask for confirmation, then change every slide in one ChangeAll step.
 */
#include "maker/ui/properties/size_position_tab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include "common/records.h"
#include "common/text.h"
#include "maker/core/apply_to_all.h"
#include "maker/core/property_codes.h"
#include "maker/core/property_inputs.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/properties/panel_widgets.h"
#include "maker/ui/properties/position_frame.h"
#include "maker/ui/properties/slide_editor.h"

namespace tess::maker {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A Yes/No question with Yes preselected and no Cancel. Any answer other than Yes counts as a
// refusal.
bool Confirm(Prompts& prompts, QWidget* owner, const std::string& text) {
    Question question;
    question.text = Q(text);
    question.withCancel = false;
    question.preselected = Answer::Yes;
    return prompts.Ask(owner, question).answer == Answer::Yes;
}

}  // namespace

SizePositionTab::SizePositionTab(SlideEditor& editor, Prompts& prompts, QWidget* parent)
    : QWidget(parent), editor_(editor), prompts_(prompts) {
    auto* layout = new QHBoxLayout(this);
    sizeFrame_ = MakeGroup(" Size ", "fraSize", this);
    positionFrame_ =
        new PositionFrame({.frameName = "fraPosition",
                           .optionArray = "optPosition",
                           .listName = "cboPosition",
                           .xName = "sbPosX",
                           .yName = "sbPosY",
                           .setName = "cmdSet",
                           .inFrontName = "chkPicOnTop",
                           .applySection = static_cast<int>(ApplySection::SlidePosition),
                           .entries = SlidePositionEntries(),
                           .startEntry = std::string(kSlidePositionStart)},
                          this);
    BuildSize(sizeFrame_);
    connect(positionFrame_, &PositionFrame::placeChanged, this, [this] { ApplyPosition(); });
    connect(positionFrame_, &PositionFrame::inFrontToggled, this,
            [this](bool on) { SetSlideInFront(on); });
    connect(positionFrame_, &PositionFrame::applyAllClicked, this,
            &SizePositionTab::ApplyPositionToAll);
    layout->addWidget(sizeFrame_, 3);
    layout->addWidget(positionFrame_, 2);
    // This button stands in for the Position frame in the narrow layout (see SetNarrow). It pops
    // up positionMenu_ just below itself, and does nothing while positionMenu_ is null.
    positionButton_ = new QPushButton("P&osition...", this);
    positionButton_->setObjectName("cmdPosition");
    positionButton_->setVisible(false);
    layout->addWidget(positionButton_, 0, Qt::AlignTop);
    connect(positionButton_, &QPushButton::clicked, this, [this] {
        if (positionMenu_)
            positionMenu_->popup(
                positionButton_->mapToGlobal(QPoint(0, positionButton_->height())));
    });
}

void SizePositionTab::BuildSize(QGroupBox* frame) {
    auto* grid = new QGridLayout(frame);
    sizeOptions_ = new QButtonGroup(frame);
    grid->addWidget(MakeOption("Origina&l size", "optPicSize", Original, sizeOptions_, frame), 0, 0,
                    1, 2);
    grid->addWidget(MakeOption("T&ile (images only)", "optPicSize", Tile, sizeOptions_, frame), 0,
                    2, 1, 4);
    // The stretch option starts without a caption. UpdateStretchCaption fills it in after the
    // slider has its start value.
    stretchOption_ = MakeOption("", "optPicSize", Stretch, sizeOptions_, frame);
    grid->addWidget(stretchOption_, 1, 0, 1, 2);
    stretch_ = new QSlider(Qt::Horizontal, frame);
    stretch_->setObjectName("sldPicSize");
    stretch_->setRange(kStretchRange.minimum, kStretchRange.maximum);
    stretch_->setValue(kStretchStart);
    grid->addWidget(stretch_, 1, 2, 1, 3);
    proportional_ = new QCheckBox("&Keep proportional", frame);
    proportional_->setObjectName("chkProportional");
    grid->addWidget(proportional_, 1, 5);
    grid->addWidget(MakeOption("C&ustom:", "optPicSize", Custom, sizeOptions_, frame), 2, 0);
    width_ = MakeSpin("sbSizeW", kSizeRange.minimum, kSizeRange.maximum, frame);
    height_ = MakeSpin("sbSizeH", kSizeRange.minimum, kSizeRange.maximum, frame);
    grid->addWidget(MakeLabel("&Width", width_, frame), 2, 1, Qt::AlignRight);
    grid->addWidget(width_, 2, 2);
    grid->addWidget(MakeLabel("Hei&ght", height_, frame), 2, 3, Qt::AlignRight);
    grid->addWidget(height_, 2, 4);
    auto* set = new QPushButton("S&et", frame);
    set->setObjectName("cmdSetSize");
    grid->addWidget(set, 2, 5);
    auto* applyAll = MakeApplyAllButton(static_cast<int>(ApplySection::Size), frame);
    grid->addWidget(applyAll, 3, 5);
    // Column 2 holds the slider and the width box and takes the spare width.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    UpdateStretchCaption();

    connect(sizeOptions_, &QButtonGroup::idClicked, this, [this] { ApplySize(); });
    // The caption follows the slider even during Load; only the write is skipped.
    connect(stretch_, &QSlider::valueChanged, this, [this] {
        UpdateStretchCaption();
        if (!loading_)
            ChooseSize(Stretch);
    });
    // Keep proportional is stored only as part of the stretch setting code, so toggling it selects
    // Stretch and writes.
    connect(proportional_, &QCheckBox::toggled, this, [this] {
        if (!loading_)
            ChooseSize(Stretch);
    });
    for (QSpinBox* box : {width_, height_}) {
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (!loading_)
                ChooseSize(Custom);
        });
    }
    connect(set, &QPushButton::clicked, this, [this] { ChooseSize(Custom); });
    connect(applyAll, &QPushButton::clicked, this, &SizePositionTab::ApplySizeToAll);
}

void SizePositionTab::UpdateStretchCaption() {
    stretchOption_->setText("Stretch: " + QString::number(stretch_->value()) + "&% of the Screen");
}

// Blank or unmatched settings load as Original. A non-blank value equal to sizeCustom loads as
// Custom. A positive value with the sizeStretch bit set and below sizeKeep loads as Stretch, and
// its sizeProportional bit sets Keep proportional. Only sizeTile itself loads as Tile.
void SizePositionTab::Load(const Record& row) {
    LoadGuard guard(loading_);
    const std::string& setting = row[kSlideSizeSetting];
    const long long value = LenientInteger(setting);
    SizeOption option = Original;
    if (!TrimBlanks(setting).empty() && value == sizeCustom)
        option = Custom;
    else if (value > 0 && (value & sizeStretch) != 0 && value < sizeKeep)
        option = Stretch;
    else if (value == sizeTile)
        option = Tile;
    sizeOptions_->button(option)->setChecked(true);
    if (option == Stretch) {
        const std::string& width = row[kSlideWidth];
        // For Stretch, the width field holds the percent. A blank width gives kStretchStart; any
        // other width is clamped to the slider's range.
        stretch_->setValue(TrimBlanks(width).empty() ? kStretchStart
                                                     : kStretchRange.Clamp(LenientInteger(width)));
        proportional_->setChecked((value & sizeProportional) != 0);
    }
    // Called again because setValue emits nothing when the value is unchanged, so the slider's
    // handler may not have run.
    UpdateStretchCaption();
    if (option == Custom) {
        // For Custom, the width and height fields are in twips. They are converted to pixels, then
        // clamped to the boxes' range.
        width_->setValue(kSizeRange.Clamp(editor_.TwipsToPixels(LenientInteger(row[kSlideWidth]))));
        height_->setValue(
            kSizeRange.Clamp(editor_.TwipsToPixels(LenientInteger(row[kSlideHeight]))));
    }
    // When both X and Y are blank, both are treated as posCenter, so the row loads as whatever
    // pre-defined place PositionIndexOf finds for that code. The pixel values reach the boxes only
    // when no entry matches.
    const bool emptyPlace = TrimBlanks(row[kSlideX]).empty() && TrimBlanks(row[kSlideY]).empty();
    const long long x = emptyPlace ? posCenter : LenientInteger(row[kSlideX]);
    const long long y = emptyPlace ? posCenter : LenientInteger(row[kSlideY]);
    positionFrame_->Load(PositionIndexOf(x, y), editor_.TwipsToPixels(x), editor_.TwipsToPixels(y),
                         !FontStyleOf(row[kSlideFontEffects]).inFront);
}

void SizePositionTab::SetNarrow(bool narrow) {
    positionFrame_->setVisible(!narrow);
    positionButton_->setVisible(narrow);
}

void SizePositionTab::ChooseSize(SizeOption option) {
    // Checking a button from code does not emit idClicked, so ApplySize is called directly.
    sizeOptions_->button(option)->setChecked(true);
    ApplySize();
}

void SizePositionTab::SetStretch(int percent) {
    {
        // The guard stops the slider's handler from writing a step of its own; ChooseSize then
        // writes once. A percent outside kStretchRange is clamped first.
        LoadGuard guard(loading_);
        stretch_->setValue(kStretchRange.Clamp(percent));
    }
    ChooseSize(Stretch);
}

void SizePositionTab::ToggleProportional() {
    {
        LoadGuard guard(loading_);
        proportional_->toggle();
    }
    ChooseSize(Stretch);
}

void SizePositionTab::SetCustomSize(int width, int height) {
    {
        LoadGuard guard(loading_);
        width_->setValue(width);
        height_->setValue(height);
    }
    ChooseSize(Custom);
}

void SizePositionTab::ChoosePosition(int entry) {
    positionFrame_->ChooseEntry(entry);
}

void SizePositionTab::SetCustomPosition(int x, int y) {
    positionFrame_->SetCustom(x, y);
}

// With no selected row, nothing changes, not even the check box. Otherwise the box is set without
// raising inFrontToggled again, and the flag is written inverted under an undo label that names
// the action.
void SizePositionTab::SetSlideInFront(bool inFront) {
    const Record* row = editor_.Row();
    if (!row)
        return;
    positionFrame_->SetInFront(inFront);
    FontStyle style = FontStyleOf((*row)[kSlideFontEffects]);
    style.inFront = !inFront;
    editor_.Write({{kSlideFontEffects, std::to_string(FontEffectsValue(style))}},
                  inFront ? "Bring to Front" : "Send to Back");
}

void SizePositionTab::ApplySize() {
    // Skipped during Load, so showing a row never writes it back.
    if (loading_)
        return;
    SlideEditor::Fields fields;
    switch (sizeOptions_->checkedId()) {
        case Original:
            fields = {{kSlideSizeSetting, std::to_string(sizeOriginal)}};
            break;
        case Tile:
            fields = {{kSlideSizeSetting, std::to_string(sizeTile)}};
            break;
        // The setting is sizeStretch, plus sizeProportional when Keep proportional is checked. The
        // width field then holds the percent rather than a twips width.
        case Stretch:
            fields = {
                {kSlideSizeSetting,
                 std::to_string(sizeStretch + (Proportional() ? 0LL + sizeProportional : 0LL))},
                {kSlideWidth, std::to_string(StretchPercent())}};
            break;
        // Reached for Custom. Both pixel sizes are stored as twips.
        default:
            fields = {{kSlideSizeSetting, std::to_string(sizeCustom)},
                      {kSlideWidth, editor_.PixelsToTwips(CustomWidth())},
                      {kSlideHeight, editor_.PixelsToTwips(CustomHeight())}};
            break;
    }
    // A pre-defined place depends on the size, so it is placed again with it; a custom size
    // leaves the position fields as they are.
    const int option = sizeOptions_->checkedId();
    if ((option == Original || option == Stretch) && !positionFrame_->Custom()) {
        const PositionCodes codes = GetSlidePosition(positionFrame_->Entry());
        fields.push_back({kSlideX, std::to_string(codes.x)});
        fields.push_back({kSlideY, std::to_string(codes.y)});
    }
    // Focus in a size box or a slider drag makes the write join the last undo step, so a drag
    // across many values leaves one step instead of one per value.
    const bool typing = width_->hasFocus() || height_->hasFocus() || stretch_->isSliderDown();
    editor_.Write(fields, "Size", typing);
}

void SizePositionTab::ApplyPosition() {
    if (loading_)
        return;
    SlideEditor::Fields fields;
    // A pre-defined place is written as the codes GetSlidePosition gives for the list's current
    // text. A custom place converts the boxes' pixels to twips.
    if (!positionFrame_->Custom()) {
        const PositionCodes codes = GetSlidePosition(positionFrame_->Entry());
        fields = {{kSlideX, std::to_string(codes.x)}, {kSlideY, std::to_string(codes.y)}};
    } else {
        fields = {{kSlideX, editor_.PixelsToTwips(PositionX())},
                  {kSlideY, editor_.PixelsToTwips(PositionY())}};
    }
    editor_.Write(fields, "Position", positionFrame_->Typing());
}

// Every value is gathered whatever option is checked. The confirmation text is built from them
// before any slide changes, and any answer but Yes leaves all slides untouched.
void SizePositionTab::ApplySizeToAll() {
    SizeValues values;
    const int option = sizeOptions_->checkedId();
    values.setting = option == Original  ? sizeOriginal
                     : option == Tile    ? sizeTile
                     : option == Stretch ? sizeStretch
                                         : sizeCustom;
    values.percent = StretchPercent();
    values.proportional = Proportional();
    values.widthPixels = CustomWidth();
    values.heightPixels = CustomHeight();
    values.twipsPerPixel = editor_.TwipsPerPixel();
    if (!Confirm(prompts_, this, SizeConfirmation(values)))
        return;
    editor_.ChangeAll([&](std::vector<Record>& slides) { maker::ApplySizeToAll(slides, values); },
                      "Apply Size to All");
}

void SizePositionTab::ApplyPositionToAll() {
    SlidePositionValues values;
    values.custom = positionFrame_->Custom();
    values.entry = positionFrame_->Entry();
    values.xPixels = PositionX();
    values.yPixels = PositionY();
    values.twipsPerPixel = editor_.TwipsPerPixel();
    // The caption flag is stored as the inverse of the Bring to Front box, the same way
    // SetSlideInFront writes it.
    values.captionInFront = !positionFrame_->InFront();
    if (!Confirm(prompts_, this, SlidePositionConfirmation(values)))
        return;
    editor_.ChangeAll(
        [&](std::vector<Record>& slides) { maker::ApplySlidePositionToAll(slides, values); },
        "Apply Position to All");
}

int SizePositionTab::StretchPercent() const {
    return stretch_->value();
}
bool SizePositionTab::Proportional() const {
    return proportional_->isChecked();
}
int SizePositionTab::CustomWidth() const {
    return width_->value();
}
int SizePositionTab::CustomHeight() const {
    return height_->value();
}
int SizePositionTab::PositionX() const {
    return positionFrame_->X();
}
int SizePositionTab::PositionY() const {
    return positionFrame_->Y();
}

}  // namespace tess::maker
