/*
 * A modal dialog that gathers build settings on two tabs and starts a build through
 * caller-supplied hooks. The constructor builds the widgets, wires them, and then loads the state
 * saved for this project path through Show. UpdateControls keeps captions, enabled states and the
 * Create button in step with the choices. State reads the widgets into one CreateDialogState,
 * which serves both the build request and the stored settings. Create checks the state, optionally
 * saves the project, and calls the build hook, while done writes the state back on every close.
 */
#include "maker/ui/dialogs/builder/create_screensaver_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/error_report.h"
#include "maker/ui/dialogs/prompts.h"

namespace tess::maker {

namespace {

// Names the dialog in error chains and error reports.
constexpr std::string_view kOwner = "frmCreateSCR";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Each widget gets an objectName so that tests can find it.
QRadioButton* Radio(const char* caption, const char* name, QWidget* parent) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    return radio;
}

QCheckBox* Check(const char* caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

CreateScreensaverDialog::CreateScreensaverDialog(SettingsStore& store, std::string projectPath,
                                                 std::string projectDir, std::string title,
                                                 Prompts& prompts, CreateDialogHooks hooks,
                                                 QWidget* parent)
    : QDialog(parent),
      store_(store),
      projectPath_(std::move(projectPath)),
      folder_(std::move(projectDir)),
      title_(std::move(title)),
      prompts_(prompts),
      hooks_(std::move(hooks)) {
    setObjectName("frmCreateSCR");
    setWindowTitle("Create Screensaver");
    setModal(true);

    // The tabs must be built before the connects below, since BuildFileTab and BuildOptionsTab
    // create the widgets that are wired there.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabCreate");
    tabs_->addTab(BuildFileTab(), "&File Name");
    tabs_->addTab(BuildOptionsTab(), "&Options");

    auto* options = new QPushButton("Op&tions...", this);
    options->setObjectName("cmdOptions");
    create_ = new QPushButton("&Create", this);
    create_->setObjectName("cmdFinish");
    create_->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(options);
    buttons->addStretch(1);
    buttons->addWidget(create_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    // The options hook is optional; without it the button does nothing.
    connect(options, &QPushButton::clicked, this, [this] {
        if (hooks_.openOptions)
            hooks_.openOptions();
    });
    connect(create_, &QPushButton::clicked, this, &CreateScreensaverDialog::Create);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only slideshow_ is watched. Moving between Screensaver and Slideshow toggles it once, and
    // the other two types are disabled.
    connect(slideshow_, &QRadioButton::toggled, this, &CreateScreensaverDialog::FileTypeChanged);
    // A usage change fires toggled for both the old and the new button, so UpdateControls runs
    // twice, which is harmless because it only recomputes.
    for (QRadioButton* usage : {local_, selfExtracting_, mediaPackage_})
        connect(usage, &QRadioButton::toggled, this, &CreateScreensaverDialog::UpdateControls);
    for (QLineEdit* name : {saverName_, setupName_})
        connect(name, &QLineEdit::textChanged, this, &CreateScreensaverDialog::UpdateControls);
    connect(browseSaver_, &QPushButton::clicked, this, &CreateScreensaverDialog::BrowseSaver);
    connect(browseSetup_, &QPushButton::clicked, this, &CreateScreensaverDialog::BrowseSetup);

    // Show runs after the connects so that its setChecked calls reach the slots.
    Show(ReadCreateDialogState(store_, projectPath_));
    setMinimumWidth(520);
}

// The page has no parent until addTab reparents it into the tab widget.
QWidget* CreateScreensaverDialog::BuildFileTab() {
    auto* page = new QWidget;
    page->setObjectName("tabFileName");

    auto* typeBox = new QGroupBox("File Type", page);
    typeBox->setObjectName("fraFileType");
    screensaver_ = Radio("&Screensaver", "optScreensaver", typeBox);
    slideshow_ = Radio("Sli&deshow", "optSlideshow", typeBox);
    photoAlbum_ = Radio("&Photo Album", "optPhotoAlbum", typeBox);
    gifAnimation_ = Radio("&GIF Animation", "optGIFAnimation", typeBox);
    // These two types stay disabled, and State never reads them.
    photoAlbum_->setEnabled(false);
    gifAnimation_->setEnabled(false);
    auto* typeLayout = new QGridLayout(typeBox);
    typeLayout->addWidget(screensaver_, 0, 0);
    typeLayout->addWidget(slideshow_, 0, 1);
    typeLayout->addWidget(photoAlbum_, 1, 0);
    typeLayout->addWidget(gifAnimation_, 1, 1);

    auto* usageBox = new QGroupBox("Usage", page);
    usageBox->setObjectName("fraUsage");
    local_ = Radio("&Local use", "optLocal", usageBox);
    selfExtracting_ = Radio("Self-Extracting E&XE ", "optSelfEXE", usageBox);
    mediaPackage_ = Radio("Media Pac&kage", "optMediaPackage", usageBox);
    localHint_ = new QLabel(usageBox);
    localHint_->setObjectName("lblLocal");
    selfExtractingHint_ = new QLabel(usageBox);
    selfExtractingHint_->setObjectName("lblSelfEXE");
    packageFormat_ = new QComboBox(usageBox);
    packageFormat_->setObjectName("cboPackageFormat");
    packageFormat_->addItems({"CD-ROM", "1.44 MB", "2.88 MB", "1.2 MB", "720 KB"});
    // The media package (cabinets for CD-ROM or disks) is not offered.
    mediaPackage_->hide();
    // The package format box is hidden, but Show still sets it and State still reads it, so its
    // value round-trips through the settings.
    packageFormat_->hide();
    auto* usageLayout = new QGridLayout(usageBox);
    usageLayout->addWidget(local_, 0, 0);
    usageLayout->addWidget(localHint_, 0, 1);
    usageLayout->addWidget(selfExtracting_, 1, 0);
    usageLayout->addWidget(selfExtractingHint_, 1, 1);
    usageLayout->addWidget(mediaPackage_, 2, 0);
    usageLayout->addWidget(packageFormat_, 2, 1);
    usageLayout->setColumnStretch(1, 1);

    // Each button group keeps its radios exclusive, so exactly one type and one usage can be
    // checked at a time.
    auto* typeGroup = new QButtonGroup(page);
    for (QRadioButton* radio : {screensaver_, slideshow_, photoAlbum_, gifAnimation_})
        typeGroup->addButton(radio);
    auto* usageGroup = new QButtonGroup(page);
    for (QRadioButton* radio : {local_, selfExtracting_, mediaPackage_})
        usageGroup->addButton(radio);

    nameLabel_ = new QLabel(page);
    nameLabel_->setObjectName("lblFileName");
    saverName_ = new QLineEdit(page);
    saverName_->setObjectName("txtFileName");
    nameLabel_->setBuddy(saverName_);
    browseSaver_ = new QPushButton("...", page);
    browseSaver_->setObjectName("cmdFileSCR");
    setupLabel_ = new QLabel("Self-Extracting EXE Name", page);
    setupLabel_->setObjectName("lblSelfEXEName");
    setupName_ = new QLineEdit(page);
    setupName_->setObjectName("txtSelfEXE");
    setupLabel_->setBuddy(setupName_);
    browseSetup_ = new QPushButton("...", page);
    browseSetup_->setObjectName("cmdSelfEXE");
    for (QPushButton* browse : {browseSaver_, browseSetup_})
        browse->setFixedWidth(32);

    auto* names = new QGridLayout;
    names->addWidget(nameLabel_, 0, 0, 1, 2);
    names->addWidget(saverName_, 1, 0);
    names->addWidget(browseSaver_, 1, 1);
    names->addWidget(setupLabel_, 2, 0, 1, 2);
    names->addWidget(setupName_, 3, 0);
    names->addWidget(browseSetup_, 3, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(typeBox);
    layout->addWidget(usageBox);
    layout->addLayout(names);
    layout->addStretch(1);
    return page;
}

QWidget* CreateScreensaverDialog::BuildOptionsTab() {
    auto* page = new QWidget;
    page->setObjectName("tabOptions");
    saveFirst_ = Check("&Save project before creation", "chkSaveBeforeCreate", page);
    install_ = Check("&Install Screensaver upon completion", "chkInstallAfterCreate", page);
    includeFlash_ = Check("I&nclude Flash\u2122 components", "chkIncludeFlash", page);
    overwrite_ = Check("O&verwrite existing files without prompting", "chkOverwriteFile", page);
    auto* layout = new QVBoxLayout(page);
    for (QCheckBox* box : {saveFirst_, install_, includeFlash_, overwrite_})
        layout->addWidget(box);
    layout->addStretch(1);
    return page;
}

void CreateScreensaverDialog::Show(const CreateDialogState& state) {
    (state.slideshow ? slideshow_ : screensaver_)->setChecked(true);
    switch (state.usage) {
        case BuildUsage::Local:
            local_->setChecked(true);
            break;
        case BuildUsage::SelfExtracting:
            selfExtracting_->setChecked(true);
            break;
        case BuildUsage::MediaPackage:
            mediaPackage_->setChecked(true);
            break;
    }
    // A stored format not in the list falls back to index 0, "CD-ROM".
    const int format = packageFormat_->findText(Q(state.packageFormat));
    packageFormat_->setCurrentIndex(format < 0 ? 0 : format);
    saveFirst_->setChecked(state.saveBeforeCreate);
    install_->setChecked(state.installAfterCreate);
    includeFlash_->setChecked(state.includeFlash);
    overwrite_->setChecked(state.overwriteFile);
    // generateReport has no widget; it is held so that State writes it back unchanged.
    generateReport_ = state.generateReport;
    saverName_->setText(Q(state.saverName));
    setupName_->setText(Q(state.setupName));
    // The controls are updated explicitly because none of the calls above may have changed
    // anything that emits a signal.
    UpdateControls();
}

CreateDialogState CreateScreensaverDialog::State() const {
    CreateDialogState state;
    state.slideshow = slideshow_->isChecked();
    // Local is also the result when no usage radio is checked.
    state.usage = selfExtracting_->isChecked() ? BuildUsage::SelfExtracting
                  : mediaPackage_->isChecked() ? BuildUsage::MediaPackage
                                               : BuildUsage::Local;
    state.packageFormat = packageFormat_->currentText().toStdString();
    state.saveBeforeCreate = saveFirst_->isChecked();
    state.installAfterCreate = install_->isChecked();
    state.includeFlash = includeFlash_->isChecked();
    state.overwriteFile = overwrite_->isChecked();
    state.generateReport = generateReport_;
    state.saverName = saverName_->text().toStdString();
    state.setupName = setupName_->text().toStdString();
    return state;
}

void CreateScreensaverDialog::FileTypeChanged() {
    const bool slideshow = slideshow_->isChecked();
    // The current name keeps its stem while its extension follows the chosen file type.
    saverName_->setText(Q(SwapOutputExtension(saverName_->text().toStdString(), slideshow)));
    UpdateControls();
}

void CreateScreensaverDialog::UpdateControls() {
    const bool slideshow = slideshow_->isChecked();
    const char* kind = slideshow ? "Slideshow" : "Screensaver";
    localHint_->setText(QString("(%1 will be used on this PC only)").arg(kind));
    selfExtractingHint_->setText(QString("(%1 will be installed on other PCs)").arg(kind));
    nameLabel_->setText(QString("%1 Name").arg(kind));
    // Installing is disabled for slideshows, but the box keeps its checked value, and State still
    // reports it.
    install_->setEnabled(!slideshow);
    // Any usage other than Local, the media package included, enables the setup name controls.
    const bool selfExtracting = !local_->isChecked();
    setupLabel_->setEnabled(selfExtracting);
    setupName_->setEnabled(selfExtracting);
    browseSetup_->setEnabled(selfExtracting);
    // Create is enabled only when CreateAllowed accepts the current usage and names.
    const CreateDialogState state = State();
    create_->setEnabled(CreateAllowed(state.usage, state.saverName, state.setupName));
}

void CreateScreensaverDialog::BrowseSaver() {
    const SaveDialogRequest request = SaverBrowseDialog(slideshow_->isChecked(), folder_);
    const QString chosen = prompts_.SaveFileName(this, Q(request.title), Q(request.folder),
                                                 Q(DialogFilter(request.filter)));
    // Cancelling the file dialog returns an empty name and changes nothing.
    if (chosen.isEmpty())
        return;
    // The default extension is added when needed. The chosen folder becomes the start folder for
    // the next browse of either kind, which at first is the project folder.
    const std::string name = WithDefaultExtension(chosen.toStdString(), request.defaultExtension);
    saverName_->setText(Q(name));
    folder_ = FolderOf(name);
}

void CreateScreensaverDialog::BrowseSetup() {
    const SaveDialogRequest request = SetupBrowseDialog(slideshow_->isChecked(), folder_);
    const QString chosen = prompts_.SaveFileName(this, Q(request.title), Q(request.folder),
                                                 Q(DialogFilter(request.filter)));
    if (chosen.isEmpty())
        return;
    // The same steps as BrowseSaver, applied to the setup name.
    const std::string name = WithDefaultExtension(chosen.toStdString(), request.defaultExtension);
    setupName_->setText(Q(name));
    folder_ = FolderOf(name);
}

void CreateScreensaverDialog::Create() {
    try {
        const CreateDialogState state = State();
        // A failed check shows a warning and leaves the dialog open for correction.
        if (const std::optional<std::string> problem = CreateCheckMessage(state)) {
            prompts_.Tell(this, "Tessavue", Q(*problem), PromptIcon::Warning);
            return;
        }
        // The dialog hides before saving and building, but its modal loop keeps running until
        // accept or reject below.
        hide();
        // With no hook, the project counts as saved.
        const bool saved = hooks_.projectSaved ? hooks_.projectSaved() : true;
        if (state.saveBeforeCreate && !saved) {
            // If the project cannot be saved, the dialog closes as rejected and nothing is built.
            if (!hooks_.saveProject || !hooks_.saveProject()) {
                reject();
                return;
            }
        }
        // The build runs before accept, so exec returns only after it ends.
        if (hooks_.build)
            hooks_.build(CreateDialogRequest(state, title_));
        accept();
    } catch (...) {
        try {
            RethrowChained(kOwner, "cmdFinish_Click");
        } catch (const TessError& error) {
            prompts_.Tell(this, "Tessavue",
                          Q(ErrorReportText(error, std::string(kOwner) + " - cmdFinish_Click")),
                          PromptIcon::Warning);
        }
        reject();
    }
}

void CreateScreensaverDialog::done(int result) {
    // Every way of closing the dialog, whether Create, Cancel or Escape, passes through done. The
    // current choices are therefore stored for this project even when it is cancelled.
    WriteCreateDialogState(store_, projectPath_, State());
    QDialog::done(result);
}

}  // namespace tess::maker
