/*
 * The Caption tab's controls: a message box with scrolling direction and rate, a font frame, and a
 * PositionFrame. Load and SetFont fill the controls inside a LoadGuard on loading_, and
 * ApplyCaption returns at once while that flag is set, so the controls' own signals write nothing.
 * Outside a load, any change calls ApplyCaption, which reads every control through Values() and
 * writes all nine caption fields in one SlideEditor::Write labelled "Caption". The Caption menu,
 * the keyboard toggles and FontWindow reach the same controls through the public setters, so their
 * changes end in that same write.
 */
#include "maker/ui/properties/caption_tab.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/record_text.h"
#include "common/records.h"
#include "common/text.h"
#include "maker/core/property_codes.h"
#include "maker/core/property_inputs.h"
#include "maker/ui/properties/apply_to_all_dialog.h"
#include "maker/ui/properties/colour_button.h"
#include "maker/ui/properties/font_window.h"
#include "maker/ui/properties/panel_widgets.h"
#include "maker/ui/properties/position_frame.h"
#include "maker/ui/properties/slide_editor.h"

namespace tess::maker {

namespace {

// Shown as the size when a row's size is blank, and used as the size list's first text.
constexpr const char* kDefaultFontSize = "8";
// Point sizes a font dialog accepts; a stored size outside them is only shown, never used.
constexpr int kLargestPointSize = 1000;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A function-local static, so one chooser is shared by every CaptionTab and a replacement from
// SetFontChooser lasts for all later calls. The default opens QFontDialog titled "Font" and turns
// Cancel into nullopt.
CaptionTab::FontChooser& CurrentFontChooser() {
    static CaptionTab::FontChooser chooser = [](QWidget* owner,
                                                const QFont& current) -> std::optional<QFont> {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, current, owner, "Font");
        if (!ok)
            return std::nullopt;
        return chosen;
    };
    return chooser;
}

}  // namespace

void CaptionTab::SetFontChooser(FontChooser chooser) {
    CurrentFontChooser() = std::move(chooser);
}

// Lays out the message, font and position frames side by side at stretch 3:3:2, plus a column
// holding two buttons that only SetNarrow shows.
CaptionTab::CaptionTab(SlideEditor& editor, Prompts& prompts, QWidget* parent)
    : QWidget(parent), editor_(editor), prompts_(prompts) {
    auto* layout = new QHBoxLayout(this);
    auto* messageFrame = MakeGroup(" Message ", "fraMessage", this);
    fontFrame_ = MakeGroup(" Font ", "fraFont", this);
    positionFrame_ =
        new PositionFrame({.frameName = "fraCaptionPosition",
                           .optionArray = "optCaptionPosition",
                           .listName = "cboCaptionPosition",
                           .xName = "sbCaptionPosX",
                           .yName = "sbCaptionPosY",
                           .setName = "cmdSetCaption",
                           .inFrontName = "chkCaptionOnTop",
                           .applySection = static_cast<int>(ApplySection::CaptionPosition),
                           .stacked = true,
                           .entries = CaptionPositionEntries(),
                           .startEntry = std::string(kCaptionPositionStart)},
                          this);
    BuildMessage(messageFrame);
    BuildFont(fontFrame_);
    // The position frame reports whether the change came from typing, so typed coordinates are
    // merged into the same undo steps as other typing.
    connect(positionFrame_, &PositionFrame::placeChanged, this,
            [this] { ApplyCaption(positionFrame_->Typing()); });
    connect(positionFrame_, &PositionFrame::inFrontToggled, this, [this] { ApplyCaption(); });
    // Mode 2 opens the Apply to All window on the caption position items.
    connect(positionFrame_, &PositionFrame::applyAllClicked, this, [this] { ApplyToAll(2); });
    layout->addWidget(messageFrame, 3);
    layout->addWidget(fontFrame_, 3);
    layout->addWidget(positionFrame_, 2);
    auto* buttons = new QVBoxLayout;
    fontButton_ = new QPushButton("Font&...", this);
    fontButton_->setObjectName("cmdFont");
    positionButton_ = new QPushButton("P&osition...", this);
    positionButton_->setObjectName("cmdCaptionPosition");
    buttons->addWidget(fontButton_);
    buttons->addWidget(positionButton_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Hidden until SetNarrow(true) hides the font and position frames and shows these two buttons
    // in their place.
    fontButton_->setVisible(false);
    positionButton_->setVisible(false);
    connect(fontButton_, &QPushButton::clicked, this, &CaptionTab::OpenFontWindow);
    // positionMenu_ stays null until SetPositionMenu is called; until then the button does
    // nothing. The menu opens just below the button.
    connect(positionButton_, &QPushButton::clicked, this, [this] {
        if (positionMenu_)
            positionMenu_->popup(
                positionButton_->mapToGlobal(QPoint(0, positionButton_->height())));
    });
}

void CaptionTab::BuildMessage(QGroupBox* frame) {
    auto* grid = new QGridLayout(frame);
    message_ = new QPlainTextEdit(frame);
    message_->setObjectName("txtCaption");
    message_->setTabChangesFocus(true);
    message_->setMinimumWidth(160);
    grid->addWidget(message_, 0, 0, 1, 4);
    scrolling_ = MakeList("cboScrolling", frame);
    for (const std::string& entry : ScrollEntries())
        scrolling_->addItem(Q(entry));
    rate_ = MakeSpin("sbScrollRate", kScrollRateRange.minimum, kScrollRateRange.maximum, frame);
    rate_->setValue(kScrollRateStart);
    grid->addWidget(MakeLabel("Scrolling &Direction", scrolling_, frame), 1, 0);
    grid->addWidget(scrolling_, 1, 1);
    grid->addWidget(MakeLabel("Scro&ll Rate", rate_, frame), 1, 2, Qt::AlignRight);
    grid->addWidget(rate_, 1, 3);
    auto* applyAll = MakeApplyAllButton(static_cast<int>(ApplySection::Message), frame);
    grid->addWidget(applyAll, 2, 2, 1, 2);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Caps the text at kCaptionMaxLength characters; a paste that runs over keeps only its first
    // kCaptionMaxLength characters. The guard stops the setPlainText call, which raises
    // textChanged again, from re-entering this handler and writing twice. The cursor is moved to
    // the end because setPlainText resets it. The write is always marked as typing.
    connect(message_, &QPlainTextEdit::textChanged, this, [this] {
        if (loading_)
            return;
        const QString text = message_->toPlainText();
        if (text.size() > kCaptionMaxLength) {
            LoadGuard guard(loading_);
            message_->setPlainText(text.left(kCaptionMaxLength));
            message_->moveCursor(QTextCursor::End);
        }
        ApplyCaption(true);
    });
    connect(scrolling_, &QComboBox::activated, this, [this](int entry) { ChooseScrolling(entry); });
    // Counts as typing only while the spin box has focus. A change made while it lacks focus is
    // written as its own step.
    connect(rate_, &QSpinBox::valueChanged, this, [this] { ApplyCaption(rate_->hasFocus()); });
    connect(applyAll, &QPushButton::clicked, this, [this] { ApplyToAll(0); });
}

void CaptionTab::BuildFont(QGroupBox* frame) {
    auto* grid = new QGridLayout(frame);
    fontName_ = MakeList("cboFonts", frame);
    fontName_->setEditable(true);
    fontName_->setInsertPolicy(QComboBox::NoInsert);
    // Offers the installed families. Because NoInsert is set, a name typed by hand stays only as
    // edit text and is never added to the list.
    fontName_->addItems(QFontDatabase::families());
    fontName_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fontName_->setMinimumContentsLength(10);
    auto* dialog = new QPushButton("&...", frame);
    dialog->setObjectName("cmdFontDialog");
    // Wide enough for "...." in the button's font, plus 16 pixels.
    dialog->setFixedWidth(dialog->fontMetrics().horizontalAdvance("....") + 16);
    grid->addWidget(MakeLabel("Nam&e", fontName_, frame), 0, 0);
    grid->addWidget(fontName_, 0, 1, 1, 3);
    grid->addWidget(dialog, 0, 4);
    fontSize_ = MakeList("cboFontSize", frame);
    fontSize_->setEditable(true);
    fontSize_->setInsertPolicy(QComboBox::NoInsert);
    for (int size : QFontDatabase::standardSizes())
        fontSize_->addItem(QString::number(size));
    fontSize_->setCurrentText(kDefaultFontSize);
    grid->addWidget(MakeLabel("S&ize", fontSize_, frame), 1, 0);
    grid->addWidget(fontSize_, 1, 1);
    auto* styles = new QHBoxLayout;
    const char* captions[] = {"B", "I", "U", "ABC"};
    const char* names[] = {"chkBold", "chkItalic", "chkUnderline", "chkStrikeThru"};
    // Index i follows the Style enum (Bold, Italic, Underline, Strikeout), so styles_ can be
    // indexed by Style. Each button is drawn in its own effect.
    for (int i = 0; i < 4; ++i) {
        auto* box = new QToolButton(frame);
        box->setText(captions[i]);
        box->setObjectName(names[i]);
        box->setCheckable(true);
        box->setAutoRaise(false);
        QFont look = box->font();
        look.setBold(i == Bold);
        look.setItalic(i == Italic);
        look.setUnderline(i == Underline);
        look.setStrikeOut(i == Strikeout);
        box->setFont(look);
        styles_[i] = box;
        styles->addWidget(box);
        // styleChanged is emitted even during a load, so the menu's check marks follow loaded
        // rows, but ApplyCaption writes nothing then.
        connect(box, &QToolButton::toggled, this, [this] {
            emit styleChanged(styles_[Bold]->isChecked(), styles_[Italic]->isChecked(),
                              styles_[Underline]->isChecked(), styles_[Strikeout]->isChecked());
            ApplyCaption();
        });
    }
    styles->addStretch(1);
    grid->addLayout(styles, 1, 2, 1, 3);
    foreColour_ = new ColourButton(frame);
    foreColour_->setObjectName("cbpFontColor0");
    grid->addWidget(MakeLabel("Foregro&und", foreColour_, frame), 2, 0);
    grid->addWidget(foreColour_, 2, 1, Qt::AlignLeft);
    // Button id 0 is Transparent and id 1 is the coloured background; Font() and Load rely on
    // these ids.
    background_ = new QButtonGroup(frame);
    auto* backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(MakeOption("Transparent", "optFontBackground", 0, background_, frame));
    backgroundRow->addWidget(
        MakeOption("Bac&kground:", "optFontBackground", 1, background_, frame));
    backColour_ = new ColourButton(frame);
    backColour_->setObjectName("cbpFontColor1");
    backgroundRow->addWidget(backColour_);
    backgroundRow->addStretch(1);
    grid->addLayout(backgroundRow, 3, 0, 1, 5);
    background_->button(0)->setChecked(true);
    auto* applyAll = MakeApplyAllButton(static_cast<int>(ApplySection::Font), frame);
    grid->addWidget(applyAll, 2, 2, 1, 3, Qt::AlignRight);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);

    // As with the rate, edits count as typing only while the combo box has focus.
    connect(fontName_, &QComboBox::editTextChanged, this,
            [this] { ApplyCaption(fontName_->hasFocus()); });
    connect(fontSize_, &QComboBox::editTextChanged, this,
            [this] { ApplyCaption(fontSize_->hasFocus()); });
    connect(dialog, &QPushButton::clicked, this, &CaptionTab::OpenFontDialog);
    connect(foreColour_, &ColourButton::colourChosen, this, [this] { ApplyCaption(); });
    // Picking a background colour also selects the Background option, so the new colour takes
    // effect at once.
    connect(backColour_, &ColourButton::colourChosen, this, [this] {
        background_->button(1)->setChecked(true);
        ApplyCaption();
    });
    connect(background_, &QButtonGroup::idClicked, this, [this] { ApplyCaption(); });
    connect(applyAll, &QPushButton::clicked, this, [this] { ApplyToAll(1); });
}

void CaptionTab::Load(const Record& row) {
    LoadGuard guard(loading_);
    // The stored marquee value holds both the scrolling entry and the rate; ScrollSettingOf splits
    // them.
    const ScrollSetting scroll = ScrollSettingOf(row[kSlideMarquee]);
    scrolling_->setCurrentText(Q(scroll.entry));
    rate_->setValue(scroll.rate);
    // A font that is not installed keeps its name: the row is not rewritten, and the preview
    // falls back to the default font.
    const std::string& name = row[kSlideFont];
    // A blank name shows the tab's own font family instead of an empty box.
    fontName_->setEditText(TrimBlanks(name).empty() ? font().family() : Q(name));
    const std::string& size = row[kSlideFontSize];
    fontSize_->setEditText(TrimBlanks(size).empty() ? QString(kDefaultFontSize) : Q(size));
    foreColour_->SetColour(StoredColour(row[kSlideFontColor], kColourWhite));
    // A blank second colour means the background is transparent; the back colour then shows 0.
    const bool transparent = TrimBlanks(row[kSlideFontColor2]).empty();
    backColour_->SetColour(transparent ? 0 : StoredColour(row[kSlideFontColor2], 0));
    background_->button(transparent ? 0 : 1)->setChecked(true);
    const FontStyle style = FontStyleOf(row[kSlideFontEffects]);
    styles_[Bold]->setChecked(style.bold);
    styles_[Italic]->setChecked(style.italic);
    styles_[Underline]->setChecked(style.underline);
    styles_[Strikeout]->setChecked(style.strikeout);
    // Only when both X and Y are blank does the caption take the centre-bottom codes. Otherwise
    // each one is parsed leniently on its own.
    const bool noPlace = TrimBlanks(row[kSlideCaptionPositionX]).empty() &&
                         TrimBlanks(row[kSlideCaptionPositionY]).empty();
    const long long x = noPlace ? posCenter : LenientInteger(row[kSlideCaptionPositionX]);
    const long long y = noPlace ? posBottom : LenientInteger(row[kSlideCaptionPositionY]);
    // PositionIndexOf gets the pair unclamped, while the X and Y spins get it clamped to their
    // ranges.
    positionFrame_->Load(PositionIndexOf(x, y), kPositionXRange.Clamp(x), kPositionYRange.Clamp(y),
                         style.inFront);
    // Setting the same text again would move the cursor of someone typing.
    QString message = Q(UnescapeCaption(row[kSlideMessage]));
    // Rows store CRLF line breaks and the edit box holds bare LF; Values turns them back.
    // Normalising first lets the comparison below find an unchanged message.
    message.replace("\r\n", "\n");
    if (message != message_->toPlainText())
        message_->setPlainText(message);
}

void CaptionTab::SetNarrow(bool narrow) {
    fontFrame_->setVisible(!narrow);
    positionFrame_->setVisible(!narrow);
    fontButton_->setVisible(narrow);
    positionButton_->setVisible(narrow);
}

// The size is returned as typed and is not checked. It is parsed only where a font is built.
CaptionFont CaptionTab::Font() const {
    CaptionFont font;
    font.name = fontName_->currentText();
    font.size = fontSize_->currentText();
    font.bold = styles_[Bold]->isChecked();
    font.italic = styles_[Italic]->isChecked();
    font.underline = styles_[Underline]->isChecked();
    font.strikeout = styles_[Strikeout]->isChecked();
    font.foreColour = foreColour_->Colour();
    font.transparent = background_->checkedId() == 0;
    font.backColour = backColour_->Colour();
    return font;
}

// Lets FontWindow offer the same sizes as this tab's list.
QStringList CaptionTab::FontSizes() const {
    QStringList sizes;
    for (int i = 0; i < fontSize_->count(); ++i)
        sizes << fontSize_->itemText(i);
    return sizes;
}

// The guard keeps each control's signal from writing on its own. After it ends, one styleChanged
// and one ApplyCaption write the whole font.
void CaptionTab::SetFont(const CaptionFont& font) {
    {
        LoadGuard guard(loading_);
        fontName_->setEditText(font.name);
        fontSize_->setEditText(font.size);
        styles_[Bold]->setChecked(font.bold);
        styles_[Italic]->setChecked(font.italic);
        styles_[Underline]->setChecked(font.underline);
        styles_[Strikeout]->setChecked(font.strikeout);
        foreColour_->SetColour(font.foreColour);
        backColour_->SetColour(font.backColour);
        background_->button(font.transparent ? 0 : 1)->setChecked(true);
    }
    emit styleChanged(font.bold, font.italic, font.underline, font.strikeout);
    ApplyCaption();
}

CaptionValues CaptionTab::Values() const {
    CaptionValues values;
    // Turns the edit box's LF line breaks back into the CRLF that rows store.
    values.message = ReplaceAll(message_->toPlainText().toStdString(), "\n", "\r\n");
    values.scrollEntry = scrolling_->currentText().toStdString();
    values.scrollRate = rate_->value();
    const CaptionFont font = Font();
    // A blank name is written as the name combo box's own font family, never as an empty string.
    values.fontName = (font.name.isEmpty() ? fontName_->font().family() : font.name).toStdString();
    values.fontSize = font.size.toStdString();
    values.bold = font.bold;
    values.italic = font.italic;
    values.underline = font.underline;
    values.strikeout = font.strikeout;
    values.foreColour = font.foreColour;
    values.transparent = font.transparent;
    values.backColour = font.backColour;
    values.customPosition = positionFrame_->Custom();
    values.positionEntry = positionFrame_->Entry();
    values.positionX = positionFrame_->X();
    values.positionY = positionFrame_->Y();
    values.inFront = positionFrame_->InFront();
    return values;
}

// Does nothing while loading_ is set. Otherwise it rebuilds all caption fields from the controls,
// so a change to any single control rewrites the whole section.
void CaptionTab::ApplyCaption(bool typing) {
    if (loading_)
        return;
    const CaptionValues values = Values();
    const FontStyle style{values.bold, values.italic, values.underline, values.strikeout,
                          values.inFront};
    std::string x = std::to_string(values.positionX);
    std::string y = std::to_string(values.positionY);
    // A custom place writes the spins' X and Y; a preset entry writes the codes GetCaptionPosition
    // returns for it.
    if (!values.customPosition) {
        // "Random" stores the random code; the preview picks a place each time it is shown.
        const PositionCodes codes = GetCaptionPosition(values.positionEntry);
        x = std::to_string(codes.x);
        y = std::to_string(codes.y);
    }
    // The second font colour is written empty when transparent, the same rule Load uses to read
    // it. inFront is stored inside the effects value, together with the four styles.
    editor_.Write(
        {{kSlideMessage, EscapeCaption(values.message)},
         {kSlideMarquee, std::to_string(MarqueeValue(values.scrollEntry, values.scrollRate))},
         {kSlideFont, values.fontName},
         {kSlideFontSize, values.fontSize},
         {kSlideFontColor, std::to_string(values.foreColour)},
         {kSlideFontColor2, values.transparent ? "" : std::to_string(values.backColour)},
         {kSlideFontEffects, std::to_string(FontEffectsValue(style))},
         {kSlideCaptionPositionX, x},
         {kSlideCaptionPositionY, y}},
        "Caption", typing);
}

QString CaptionTab::Message() const {
    return message_->toPlainText();
}

// There is no guard here, so the textChanged handler writes the message as typing.
void CaptionTab::SetMessage(const QString& text) {
    message_->setPlainText(text.left(kCaptionMaxLength));
}

// The guard holds back the signals of the index change, leaving the single write below, which is
// not marked as typing.
void CaptionTab::ChooseScrolling(int entry) {
    {
        LoadGuard guard(loading_);
        scrolling_->setCurrentIndex(entry);
    }
    ApplyCaption();
}

// Without the guard, valueChanged would write once more, marked as typing if the spin box had
// focus.
void CaptionTab::SetScrollRate(int rate) {
    {
        LoadGuard guard(loading_);
        rate_->setValue(rate);
    }
    ApplyCaption();
}

// toggle() raises toggled, so the button's handler emits styleChanged and writes.
void CaptionTab::ToggleStyle(Style style) {
    styles_[style]->toggle();
}

// Seeds the dialog from the controls. The size is parsed leniently and clamped to
// 1..kLargestPointSize, so "1500" opens at 1000 and "0" at 1. Only the family, size, bold and
// italic are taken back; underline, strikeout and the colours keep their current values. SetFont
// then writes.
void CaptionTab::OpenFontDialog() {
    const CaptionFont current = Font();
    QFont font(current.name);
    font.setPointSize(std::clamp(static_cast<int>(LenientInteger(current.size.toStdString())), 1,
                                 kLargestPointSize));
    font.setBold(current.bold);
    font.setItalic(current.italic);
    font.setUnderline(current.underline);
    font.setStrikeOut(current.strikeout);
    const std::optional<QFont> chosen = CurrentFontChooser()(window(), font);
    if (!chosen)
        return;
    CaptionFont changed = current;
    changed.name = chosen->family();
    changed.size = QString::number(chosen->pointSize());
    changed.bold = chosen->bold();
    changed.italic = chosen->italic();
    SetFont(changed);
}

// Modal. The window sends each change back through SetFont while it is open, so closing it has
// nothing left to apply.
void CaptionTab::OpenFontWindow() {
    FontWindow fontWindow(*this, window());
    fontWindow.ShowBelow(fontButton_);
    fontWindow.exec();
}

void CaptionTab::ChoosePosition(int entry) {
    positionFrame_->ChooseEntry(entry);
}

void CaptionTab::SetCustomPosition(int x, int y) {
    positionFrame_->SetCustom(x, y);
}

// The values are read before the dialog opens. Cancel (nullopt) changes nothing; otherwise the
// ticked items are copied to every slide in one ChangeAll labelled "Apply Caption to All".
void CaptionTab::ApplyToAll(int mode) {
    const CaptionValues values = Values();
    const std::optional<CaptionItems> ticked = ApplyToAllDialog::Ask(window(), values, mode);
    if (!ticked)
        return;
    editor_.ChangeAll(
        [&](std::vector<Record>& slides) { ApplyCaptionItemsToAll(slides, values, *ticked); },
        "Apply Caption to All");
}

}  // namespace tess::maker
