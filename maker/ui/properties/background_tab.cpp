/*
 * Edits a slide's background in one of two modes: colours (two colours, a shape and a mirror flag)
 * or a picture with a size option. Each change is written to the current row through
 * SlideEditor::Write. Load fills the widgets under a LoadGuard on loading_, and ApplyColours and
 * ApplyPicture return without writing while it is held, so loading a row never produces an edit.
 * Touching a control of either mode first checks that mode's option and then writes the mode's
 * whole set of fields, emptying the other mode's fields. ApplyToAll asks for confirmation and then
 * changes every slide as one edit.
 */
#include "maker/ui/properties/background_tab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

#include "common/records.h"
#include "common/text.h"
#include "maker/core/apply_to_all.h"
#include "maker/core/property_codes.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/properties/colour_button.h"
#include "maker/ui/properties/panel_widgets.h"
#include "maker/ui/properties/slide_editor.h"

namespace tess::maker {

namespace {

// These values are the ids of the two optBackground options in mode_.
enum Mode { Colours = 0, Picture = 1 };
// Option index to the stored `BackPictureSize`.
constexpr int kPictureSizes[] = {100, 1, 2};

const QString kBrowseTitle = "Tessavue - Select one or more files to be added to your Screensaver";
const QString kBrowseFilter =
    "All supported image files (*.bmp *.jpg *.jpeg *.gif *.dib *.ico *.wmf *.emf *.cur);;All "
    "files (*)";

}  // namespace

BackgroundTab::BackgroundTab(SlideEditor& editor, Prompts& prompts, QWidget* parent)
    : QWidget(parent), editor_(editor), prompts_(prompts) {
    auto* outer = new QHBoxLayout(this);
    auto* frame = MakeGroup(" Background ", "fraBackground", this);
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    mode_ = new QButtonGroup(frame);
    grid->addWidget(MakeOption("C&olors", "optBackground", Colours, mode_, frame), 0, 0);
    colour_ = new ColourButton(frame);
    colour_->setObjectName("cbpColor0");
    colour2_ = new ColourButton(frame);
    colour2_->setObjectName("cbpColor1");
    grid->addWidget(MakeLabel("Color&:", colour_, frame), 0, 1, Qt::AlignRight);
    grid->addWidget(colour_, 0, 2);
    grid->addWidget(MakeLabel("Color &2:", colour2_, frame), 0, 3, Qt::AlignRight);
    grid->addWidget(colour2_, 0, 4);
    shape_ = MakeList("cboDirection", frame);
    for (const std::string& entry : ShapeEntries())
        shape_->addItem(QString::fromStdString(entry));
    shape_->setCurrentText(QString::fromStdString(std::string(kShapeStart)));
    grid->addWidget(MakeLabel("Shap&e:", shape_, frame), 1, 1, Qt::AlignRight);
    grid->addWidget(shape_, 1, 2, 1, 3);
    mirror_ = new QCheckBox("M&irror", frame);
    mirror_->setObjectName("chkMirror");
    grid->addWidget(mirror_, 1, 5);

    grid->addWidget(MakeOption("Pict&ure", "optBackground", Picture, mode_, frame), 2, 0);
    path_ = new QLineEdit(frame);
    path_->setObjectName("txtBackgroundPic");
    grid->addWidget(path_, 2, 1, 1, 4);
    auto* browse = new QPushButton("&...", frame);
    browse->setObjectName("cmdBackgroundPic");
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance("....") + 16);
    grid->addWidget(browse, 2, 5);
    auto* sizes = new QHBoxLayout;
    pictureSize_ = new QButtonGroup(frame);
    int index = 0;
    for (const char* caption : {"Stretch", "Center", "Tile"})
        sizes->addWidget(MakeOption(caption, "optBackgroundPicSize", index++, pictureSize_, frame));
    sizes->addStretch(1);
    grid->addLayout(sizes, 3, 1, 1, 5);
    auto* applyAll = MakeApplyAllButton(static_cast<int>(ApplySection::Background), frame);
    grid->addWidget(applyAll, 4, 4, 1, 2, Qt::AlignRight);
    grid->setColumnStretch(6, 1);
    grid->setRowStretch(5, 1);
    // Starting choices only; Load sets both groups again for each row.
    mode_->button(Colours)->setChecked(true);
    pictureSize_->button(0)->setChecked(true);

    // idClicked comes from user clicks, so the setChecked calls elsewhere do not run this handler.
    connect(mode_, &QButtonGroup::idClicked, this,
            [this](int mode) { mode == Colours ? ApplyColours() : ApplyPicture(); });
    for (ColourButton* button : {colour_, colour2_}) {
        // Choosing either colour switches to Colours mode and writes the colour fields at once.
        connect(button, &ColourButton::colourChosen, this, [this] {
            mode_->button(Colours)->setChecked(true);
            ApplyColours();
        });
    }
    connect(shape_, &QComboBox::activated, this, [this](int entry) { ChooseShape(entry); });
    // toggled also fires when Load sets the box, hence the loading_ check; ToggleMirror's toggle()
    // comes through here and does write.
    connect(mirror_, &QCheckBox::toggled, this, [this] {
        if (loading_)
            return;
        mode_->button(Colours)->setChecked(true);
        ApplyColours();
    });
    connect(browse, &QPushButton::clicked, this, &BackgroundTab::BrowsePicture);
    connect(path_, &QLineEdit::returnPressed, this, [this] {
        mode_->button(Picture)->setChecked(true);
        ApplyPicture();
    });
    connect(pictureSize_, &QButtonGroup::idClicked, this,
            [this](int option) { ChoosePictureSize(option); });
    connect(applyAll, &QPushButton::clicked, this, &BackgroundTab::ApplyToAll);
}

void BackgroundTab::Load(const Record& row) {
    LoadGuard guard(loading_);
    // The mirror flag is cleared first. For a blank or unrecognised shape code, the box stays
    // unticked and the shape list keeps the entry it already showed.
    colour_->SetColour(StoredColour(row[kSlideBackColor], 0));
    colour2_->SetColour(StoredColour(row[kSlideBackColor2], 0));
    mirror_->setChecked(false);
    if (!TrimBlanks(row[kSlideShape]).empty()) {
        if (const auto shape = ShapeSettingOf(LenientInteger(row[kSlideShape]))) {
            shape_->setCurrentText(QString::fromStdString(shape->entry));
            mirror_->setChecked(shape->mirror);
        }
    }
    const QString picture = QString::fromStdString(row[kSlideBackPicture]);
    path_->setText(picture);
    // A missing picture is a non-empty path that does not name a regular file.
    const bool missing = !picture.isEmpty() && !QFileInfo(picture).isFile();
    // The row keeps what it names until the section is applied again; the box says why that
    // will empty it.
    path_->setToolTip(missing ? "The picture no longer exists: " + picture : picture);
    // Any non-empty path selects Picture mode, even a missing one. For example, a stored size of
    // 100 is neither 1 nor 2, so Stretch is checked.
    if (!picture.isEmpty()) {
        mode_->button(Picture)->setChecked(true);
        const long long size = LenientInteger(row[kSlideBackPictureSize]);
        pictureSize_->button(size == 1 ? 1 : size == 2 ? 2 : 0)->setChecked(true);
    } else {
        mode_->button(Colours)->setChecked(true);
    }
}

void BackgroundTab::ChooseColour(int which) {
    (which == 2 ? colour2_ : colour_)->ChooseColour();
}

// Only the index change runs under the guard; ApplyColours runs after the guard's scope ends, so
// it writes.
void BackgroundTab::ChooseShape(int entry) {
    {
        LoadGuard guard(loading_);
        shape_->setCurrentIndex(entry);
    }
    mode_->button(Colours)->setChecked(true);
    ApplyColours();
}

void BackgroundTab::ToggleMirror() {
    mirror_->toggle();
}

bool BackgroundTab::Mirror() const {
    return mirror_->isChecked();
}

void BackgroundTab::BrowsePicture() {
    // Browsing starts in the user's pictures folder, and only the first chosen file is used.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QStringList chosen =
        prompts_.OpenFileNames(window(), kBrowseTitle, folder, kBrowseFilter, {}, false);
    if (chosen.isEmpty())
        return;
    path_->setText(chosen.first());
    mode_->button(Picture)->setChecked(true);
    ApplyPicture();
}

void BackgroundTab::ChoosePictureSize(int option) {
    pictureSize_->button(option)->setChecked(true);
    mode_->button(Picture)->setChecked(true);
    ApplyPicture();
}

void BackgroundTab::ApplyColours() {
    if (loading_)
        return;
    // The stored shape code is derived from the list entry's text together with the mirror flag.
    const long long shape = GetDirection(shape_->currentText().toStdString(), Mirror());
    // Colours mode empties the picture and its size in the same single "Background" edit.
    editor_.Write({{kSlideBackColor, std::to_string(colour_->Colour())},
                   {kSlideBackColor2, std::to_string(colour2_->Colour())},
                   {kSlideShape, std::to_string(shape)},
                   {kSlideBackPictureSize, ""},
                   {kSlideBackPicture, ""}},
                  "Background");
}

void BackgroundTab::ApplyPicture() {
    if (loading_)
        return;
    const QString path = path_->text().trimmed();
    // An empty or nonexistent path only empties the picture field, leaving colours, shape and size
    // untouched; this is why Load's tooltip warns that reapplying empties a missing picture.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        editor_.Write({{kSlideBackPicture, ""}}, "Background");
        return;
    }
    // checkedId is -1 when no size option is checked; clamping to 0 stores Stretch's 100.
    const int size = kPictureSizes[std::max(0, pictureSize_->checkedId())];
    // A picture replaces the colours and the shape, and also empties kSlideResolution.
    editor_.Write({{kSlideBackPicture, path.toStdString()},
                   {kSlideBackPictureSize, std::to_string(size)},
                   {kSlideBackColor, ""},
                   {kSlideBackColor2, ""},
                   {kSlideResolution, ""},
                   {kSlideShape, ""}},
                  "Background");
}

void BackgroundTab::ApplyToAll() {
    BackgroundValues values;
    // Both modes' values are gathered; values.picture tells ApplyBackgroundToAll and the
    // confirmation text which set applies.
    values.picture = mode_->checkedId() == Picture;
    values.colour = colour_->Colour();
    values.colour2 = colour2_->Colour();
    values.shapeEntry = shape_->currentText().toStdString();
    values.mirror = Mirror();
    values.picturePath = path_->text().trimmed().toStdString();
    values.pictureSize = kPictureSizes[std::max(0, pictureSize_->checkedId())];
    Question question;
    question.text = QString::fromStdString(BackgroundConfirmation(values));
    // Cancel is offered only in picture mode. Any answer other than Yes, Cancel included, leaves
    // every slide unchanged.
    question.withCancel = values.picture;
    question.preselected = Answer::Yes;
    if (prompts_.Ask(this, question).answer != Answer::Yes)
        return;
    // All slides are handed to ApplyBackgroundToAll inside one ChangeAll, so the whole change is a
    // single edit named "Apply Background to All".
    editor_.ChangeAll(
        [&](std::vector<Record>& slides) { maker::ApplyBackgroundToAll(slides, values); },
        "Apply Background to All");
}

}  // namespace tess::maker
