/*
 * The modal "Select Font" window edits the caption font live. It is seeded from CaptionTab::Font
 * and FontSizes. Each change redraws the sample and passes the whole font back through
 * CaptionTab::SetFont, which writes the caption. The constructor runs under a LoadGuard on
 * loading_, so seeding the controls and the first Changed call write nothing. Apply to all opens
 * the caption's own font-mode dialog, and ShowBelow places the window under an anchor while
 * keeping it on screen.
 */
#include "maker/ui/properties/font_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

#include "common/text.h"
#include "maker/ui/properties/caption_tab.h"
#include "maker/ui/properties/colour_button.h"
#include "maker/ui/properties/panel_widgets.h"

namespace tess::maker {

namespace {

// The sample is drawn at 72 points at most, below the caption's own cap of 1000.
constexpr int kLargestSampleSize = 72;

// Uses the same byte order as the record colours: red low, then green, then blue.
QColor ToQColor(long long colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

FontWindow::FontWindow(CaptionTab& caption, QWidget* owner) : QDialog(owner), caption_(caption) {
    setObjectName("frmFont");
    setWindowTitle("Select Font");
    setModal(true);
    // The guard spans the whole constructor, including the final Changed call, and is released
    // only when the constructor returns.
    LoadGuard guard(loading_);
    const CaptionFont font = caption.Font();
    auto* grid = new QGridLayout(this);
    name_ = MakeList("cboFonts", this);
    name_->setEditable(true);
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->addItems(QFontDatabase::families());
    name_->setEditText(font.name);
    grid->addWidget(MakeLabel("Nam&e", name_, this), 0, 0);
    grid->addWidget(name_, 0, 1, 1, 3);
    size_ = MakeList("cboFontSize", this);
    size_->setEditable(true);
    size_->setInsertPolicy(QComboBox::NoInsert);
    size_->addItems(caption.FontSizes());
    size_->setEditText(font.size);
    grid->addWidget(MakeLabel("S&ize", size_, this), 1, 0);
    grid->addWidget(size_, 1, 1);
    auto* styles = new QHBoxLayout;
    const char* captions[] = {"B", "I", "U", "ABC"};
    // Indices 0 to 3 follow CaptionTab's Style order: Bold, Italic, Underline, Strikeout.
    const bool on[] = {font.bold, font.italic, font.underline, font.strikeout};
    for (int i = 0; i < 4; ++i) {
        auto* box = new QToolButton(this);
        box->setText(captions[i]);
        box->setCheckable(true);
        box->setChecked(on[i]);
        QFont look = box->font();
        look.setBold(i == 0);
        look.setItalic(i == 1);
        look.setUnderline(i == 2);
        look.setStrikeOut(i == 3);
        box->setFont(look);
        styles_[i] = box;
        styles->addWidget(box);
        connect(box, &QToolButton::toggled, this, &FontWindow::Changed);
    }
    styles->addStretch(1);
    grid->addLayout(styles, 1, 2, 1, 2);
    foreColour_ = new ColourButton(this);
    foreColour_->SetColour(font.foreColour);
    grid->addWidget(MakeLabel("Foregro&und", foreColour_, this), 2, 0);
    grid->addWidget(foreColour_, 2, 1);
    background_ = new QButtonGroup(this);
    grid->addWidget(MakeOption("Transparent", "optFontBackground", 0, background_, this), 3, 0);
    grid->addWidget(MakeOption("Bac&kground:", "optFontBackground", 1, background_, this), 3, 1);
    backColour_ = new ColourButton(this);
    backColour_->SetColour(font.backColour);
    grid->addWidget(backColour_, 3, 2);
    background_->button(font.transparent ? 0 : 1)->setChecked(true);
    sample_ = new QLabel("AaBbYyZz", this);
    sample_->setObjectName("lblSample");
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setFrameShape(QFrame::StyledPanel);
    sample_->setMinimumSize(220, 60);
    sample_->setAutoFillBackground(true);
    grid->addWidget(sample_, 4, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    auto* applyAll = new QPushButton("Apply to all...", this);
    applyAll->setObjectName("cmdApplyAll");
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("cmdClose");
    buttons->addWidget(applyAll);
    buttons->addStretch(1);
    buttons->addWidget(close);
    grid->addLayout(buttons, 5, 0, 1, 4);

    connect(name_, &QComboBox::editTextChanged, this, &FontWindow::Changed);
    connect(size_, &QComboBox::editTextChanged, this, &FontWindow::Changed);
    connect(foreColour_, &ColourButton::colourChosen, this, &FontWindow::Changed);
    // As in the tab, choosing a background colour also selects the Background option.
    connect(backColour_, &ColourButton::colourChosen, this, [this] {
        background_->button(1)->setChecked(true);
        Changed();
    });
    connect(background_, &QButtonGroup::idClicked, this, &FontWindow::Changed);
    // Mode 1 is the font section. The caption's controls already hold this window's values through
    // SetFont, so the dialog sees them.
    connect(applyAll, &QPushButton::clicked, this, [this] { caption_.ApplyToAll(1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The sample shows the values at once; they are the caption's own, so nothing is written.
    Changed();
}

// Reads the same fields from this window's controls that CaptionTab::Font reads from the tab.
void FontWindow::Changed() {
    CaptionFont font;
    font.name = name_->currentText();
    font.size = size_->currentText();
    font.bold = styles_[0]->isChecked();
    font.italic = styles_[1]->isChecked();
    font.underline = styles_[2]->isChecked();
    font.strikeout = styles_[3]->isChecked();
    font.foreColour = foreColour_->Colour();
    font.transparent = background_->checkedId() == 0;
    font.backColour = backColour_->Colour();
    QFont look(font.name);
    // The size is parsed leniently and clamped, so "200" draws at 72 and "0" at 1.
    look.setPointSize(std::clamp(static_cast<int>(LenientInteger(font.size.toStdString())), 1,
                                 kLargestSampleSize));
    look.setBold(font.bold);
    look.setItalic(font.italic);
    look.setUnderline(font.underline);
    look.setStrikeOut(font.strikeout);
    sample_->setFont(look);
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(font.foreColour));
    // When transparent, the sample takes the dialog's own window colour.
    palette.setColor(QPalette::Window, font.transparent ? this->palette().color(QPalette::Window)
                                                        : ToQColor(font.backColour));
    sample_->setPalette(palette);
    // Skipped during construction; after that, every change writes the caption.
    if (!loading_)
        caption_.SetFont(font);
}

// adjustSize runs first so that width() and height() are final before clamping. Right and bottom
// are clamped before left and top, so a window larger than the screen lines up with its top-left
// corner. For example, an anchor ending at y 1000, an available bottom of 1079 and a height of 300
// give y = min(1000, 779) = 779.
void FontWindow::ShowBelow(QWidget* anchor) {
    adjustSize();
    QPoint place = anchor->mapToGlobal(QPoint(0, anchor->height()));
    // With no screen the window goes directly below the anchor, unclamped.
    if (const QScreen* screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        place.setX(std::min(place.x(), area.right() - width()));
        place.setY(std::min(place.y(), area.bottom() - height()));
        place.setX(std::max(place.x(), area.left()));
        place.setY(std::max(place.y(), area.top()));
    }
    move(place);
}

}  // namespace tess::maker
