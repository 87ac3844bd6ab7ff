// ProjectWizard: the five step frames and the side with the preview and the summary.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/records.h"
#include "maker/ui/dialogs/wizard/project_wizard.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/preview/editor_music.h"
#include "maker/ui/properties/colour_button.h"
#include "maker/ui/window/music_pane.h"
#include "maker/ui/window/preview_pane.h"
#include "maker/ui/window/slide_pane.h"

namespace tess::maker {

namespace {

// A word-wrapped label, so the long help notes at the foot of a step wrap to the frame's width
// instead of widening the wizard.
QLabel* Note(const QString& text, QWidget* parent) {
    auto* note = new QLabel(text, parent);
    note->setWordWrap(true);
    return note;
}

// In a QDialog a focused push button becomes the default one; turning autoDefault off keeps Return
// from pressing Add, Remove, the browse button or Options just because it has focus.
QPushButton* Button(const QString& caption, const char* objectName, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// Lays out the label over the name box and browse button, Options below, then the required-name
// note and a stretch row that pushes the closing note to the bottom.
QWidget* ProjectWizard::MakeNameStep() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    auto* label = new QLabel("P&roject Name *", page);
    name_ = new QLineEdit(page);
    name_->setObjectName("txtName");
    label->setBuddy(name_);
    auto* browse = Button("&...", "cmdName", page);
    browse->setFixedWidth(40);
    auto* options = Button("&Options...", "cmdOptions", page);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(name_, 1, 0);
    grid->addWidget(browse, 1, 1);
    grid->addWidget(options, 2, 0, Qt::AlignLeft);
    grid->addWidget(Note("* Project Name required", page), 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    grid->addWidget(Note("Advanced features are available in the main form. You can create "
                         "projects directly in the main form or edit them after using this "
                         "wizard.",
                         page),
                    5, 0, 1, 2);
    // The name is required, so every keystroke refreshes both the summary's name line and whether
    // Finish can be pressed.
    connect(name_, &QLineEdit::textChanged, this, [this] {
        UpdateSummary();
        UpdateFinish();
    });
    // Blanks at the ends go when the box is left; trimming at every key would swallow the
    // blank between two words while it is typed.
    connect(name_, &QLineEdit::editingFinished, this, [this] {
        // The text is only set when trimming changed it; setText fires textChanged again, which
        // reruns UpdateSummary and UpdateFinish with the trimmed name.
        const QString trimmed = name_->text().trimmed();
        if (trimmed != name_->text())
            name_->setText(trimmed);
    });
    connect(browse, &QPushButton::clicked, this, &ProjectWizard::ChooseName);
    connect(options, &QPushButton::clicked, this, [this] {
        // openOptions may be an empty std::function, so it is tested before the call.
        if (setup_.openOptions)
            setup_.openOptions(this);
    });
    return page;
}

// slides_ must already exist when this runs, since the grid spans it over three rows beside Add
// and Remove; the size and colour choices sit under both columns.
QWidget* ProjectWizard::MakeSlidesStep() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->addWidget(slides_, 0, 0, 3, 1);
    auto* add = Button("&Add...", "cmdAddPics", page);
    removeSlides_ = Button("&Remove", "cmdDelPics", page);
    grid->addWidget(add, 0, 1);
    grid->addWidget(removeSlides_, 1, 1);
    grid->setRowStretch(2, 1);
    auto* choices = new QHBoxLayout;
    auto* sizeLabel = new QLabel("S&ize", page);
    size_ = new QComboBox(page);
    size_->setObjectName("cboSize");
    // The items follow kWizardSizeNames in order; each string_view is converted with its explicit
    // length because it need not end in a null character.
    for (std::string_view name : kWizardSizeNames)
        size_->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    sizeLabel->setBuddy(size_);
    auto* colourLabel = new QLabel("Bac&kgound", page);
    colour_ = new ColourButton(page);
    colour_->setObjectName("cbpColor");
    colour_->setAutoDefault(false);
    // Colour 0 is the starting background until the user picks another.
    colour_->SetColour(0);
    colourLabel->setBuddy(colour_);
    choices->addWidget(sizeLabel);
    choices->addWidget(size_, 1);
    choices->addSpacing(12);
    choices->addWidget(colourLabel);
    choices->addWidget(colour_);
    grid->addLayout(choices, 3, 0, 1, 2);
    grid->addWidget(Note("* The Screensaver must contain at least one Slide or Sound file.", page),
                    4, 0, 1, 2);
    connect(add, &QPushButton::clicked, this, [this] {
        // When the list goes from empty to having slides and nothing is selected, row 0 is made
        // current so the preview, which follows the slide selection, has a slide to show.
        const bool wasEmpty = Own().Document().project.slides.empty();
        slides_->AddFiles();
        if (wasEmpty && !Own().Document().project.slides.empty() && slides_->SelectedRows().empty())
            slides_->View()->setCurrentIndex(slides_->View()->model()->index(0, 0));
        // Adding can make the project non-empty, so Finish is rechecked.
        UpdateFinish();
    });
    connect(removeSlides_, &QPushButton::clicked, this, [this] {
        slides_->RemoveSelected();
        UpdateFinish();
    });
    // A new size is given to every slide of the wizard's list and shown in the summary's size
    // line; the colour change below only needs ApplyChoices, as the summary has no colour line.
    connect(size_, &QComboBox::currentIndexChanged, this, [this] {
        ApplyChoices();
        UpdateSummary();
    });
    connect(colour_, &ColourButton::colourChosen, this, &ProjectWizard::ApplyChoices);
    return page;
}

QWidget* ProjectWizard::MakeMusicStep() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    musicButtons_ = new QToolBar(page);
    musicButtons_->setObjectName("tbMusic");
    musicButtons_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct Tool {
        const char* text;
        const char* tip;
        QKeySequence key;
    };
    const Tool tools[] = {{"Play", "Play (Ctrl+Y)", QKeySequence("Ctrl+Y")},
                          {"Pause", "Pause (Ctrl+E)", QKeySequence("Ctrl+E")},
                          {"Stop", "Stop (Ctrl+T)", QKeySequence("Ctrl+T")}};
    // Each action is also added to the dialog, and WidgetWithChildrenShortcut keeps its shortcut
    // alive wherever focus sits inside the wizard, not only on the toolbar.
    QAction* actions[3] = {};
    for (int i = 0; i < 3; ++i) {
        actions[i] = musicButtons_->addAction(tools[i].text);
        actions[i]->setToolTip(tools[i].tip);
        actions[i]->setShortcut(tools[i].key);
        actions[i]->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        actions[i]->setObjectName(QString("music.%1").arg(QString(tools[i].text).toLower()));
        addAction(actions[i]);
    }
    connect(actions[0], &QAction::triggered, this, [this] {
        // With no current row (-1) Play does nothing.
        const int row = music_->CurrentRow();
        if (row >= 0)
            preview_->Music().PlayMusic(row);
    });
    connect(actions[1], &QAction::triggered, this, [this] { preview_->Music().Pause(); });
    connect(actions[2], &QAction::triggered, this, [this] { preview_->Music().Stop(); });
    // A double-click plays the clicked row directly, whatever the current row is.
    connect(music_->View(), &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { preview_->Music().PlayMusic(index.row()); });
    grid->addWidget(musicButtons_, 0, 0);
    grid->addWidget(music_, 1, 0, 3, 1);
    auto* add = Button("&Add...", "cmdAddMusic", page);
    removeMusic_ = Button("&Remove", "cmdDelMusic", page);
    grid->addWidget(add, 1, 1);
    grid->addWidget(removeMusic_, 2, 1);
    grid->setRowStretch(3, 1);
    grid->addWidget(Note("* The Screensaver must contain at least one Slide or Sound file.", page),
                    4, 0, 1, 2);
    connect(add, &QPushButton::clicked, this, [this] {
        music_->AddFiles();
        UpdateFinish();
    });
    connect(removeMusic_, &QPushButton::clicked, this, [this] {
        music_->RemoveSelected();
        // Once the last song is removed there is nothing left to play, so playback stops.
        if (Own().Document().project.songs.empty())
            preview_->Music().Stop();
        // Removing the last slide or song can leave the project empty, so Finish is rechecked.
        UpdateFinish();
    });
    return page;
}

QWidget* ProjectWizard::MakeTransitionStep() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    auto* effectLabel = new QLabel("&Transition", page);
    effects_ = new QComboBox(page);
    effects_->setObjectName("cboEffects");
    effects_->setMaxVisibleItems(12);
    for (std::string_view name : kTransitionNames)
        effects_->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    effectLabel->setBuddy(effects_);
    auto* messageLabel = new QLabel("M&essage", page);
    message_ = new QPlainTextEdit(page);
    message_->setObjectName("txtCaption");
    message_->setToolTip("Type message here");
    // Tab moves focus out of the message box instead of typing a tab character into it.
    message_->setTabChangesFocus(true);
    messageLabel->setBuddy(message_);
    grid->addWidget(effectLabel, 0, 0);
    grid->addWidget(effects_, 1, 0);
    grid->addWidget(messageLabel, 2, 0);
    grid->addWidget(message_, 3, 0);
    grid->addWidget(Note("* Maximum length is 255 characters", page), 4, 0);
    grid->setRowStretch(3, 1);
    // The transition reaches every slide first; index 0 plays no preview, and any other index is
    // played in the preview right away.
    connect(effects_, &QComboBox::currentIndexChanged, this, [this](int index) {
        ApplyChoices();
        UpdateSummary();
        if (index > 0)
            preview_->PlayTransitionPreview(index);
    });
    connect(message_, &QPlainTextEdit::textChanged, this, [this] {
        // LimitMessage runs before ApplyChoices so the slides receive the message after it has
        // been limited.
        LimitMessage();
        ApplyChoices();
    });
    return page;
}

QWidget* ProjectWizard::MakeCreateStep() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    endings_ = new QButtonGroup(page);
    const char* captions[3] = {"&Edit project", "Create Screensaver for &Local use (SCR file)",
                               "Create Screensaver for Distribution (self-extracting E&XE)"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(captions[i], page);
        option->setObjectName(QString("optScr%1").arg(i));
        // The button ids 0, 1 and 2 follow the captions' order, which is also the order of
        // WizardEnding's values Edit, Local and Distribution.
        endings_->addButton(option, i);
        layout->addWidget(option);
    }
    // Edit starts checked, which is why the install box starts disabled.
    endings_->button(0)->setChecked(true);
    install_ = new QCheckBox("&Install Screensaver upon completion", page);
    install_->setObjectName("chkInstall");
    install_->setEnabled(false);
    layout->addWidget(install_);
    // idToggled fires for the button being unchecked as well as the one being checked; reading
    // Ending() each time leaves the box enabled only for the two building endings.
    connect(endings_, &QButtonGroup::idToggled, this,
            [this] { install_->setEnabled(Ending() != WizardEnding::Edit); });
    problem_ = new QGroupBox(" Cannot create Screensaver ", page);
    problem_->setObjectName("fmeProblem");
    auto* problemLayout = new QVBoxLayout(problem_);
    // The two problem lines start empty and are filled in elsewhere.
    for (QLabel*& line : problemLines_) {
        line = new QLabel(problem_);
        problemLayout->addWidget(line);
    }
    layout->addWidget(problem_);
    layout->addStretch(1);
    return page;
}

// preview_ must already exist here; the summary gets the remaining height, with five plain-text
// labels in the order name, slides, music, size, transition.
QWidget* ProjectWizard::MakeSide() {
    auto* side = new QWidget(this);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* previewFrame = new QGroupBox(" Slide Preview", side);
    auto* previewLayout = new QVBoxLayout(previewFrame);
    previewLayout->addWidget(preview_, 0, Qt::AlignCenter);
    layout->addWidget(previewFrame);
    auto* summary = new QGroupBox(" Project Summary ", side);
    summary->setObjectName("fmeSummary");
    auto* summaryLayout = new QVBoxLayout(summary);
    const char* names[5] = {"lblName", "lblSlides", "lblMusic", "lblSize", "lblTransition"};
    for (int i = 0; i < 5; ++i) {
        summary_[i] = new QLabel(summary);
        summary_[i]->setObjectName(names[i]);
        // Plain text, so a project name containing markup characters shows literally.
        summary_[i]->setTextFormat(Qt::PlainText);
        summaryLayout->addWidget(summary_[i]);
    }
    // Starting texts shown before the first UpdateSummary.
    summary_[0]->setText("Name: ");
    summary_[1]->setText("Slide: 0");
    summary_[2]->setText("Sound file: 0 ");
    summary_[3]->setText("Size: ");
    summary_[4]->setText("Transition: None");
    layout->addWidget(summary, 1);
    return side;
}

}  // namespace tess::maker
