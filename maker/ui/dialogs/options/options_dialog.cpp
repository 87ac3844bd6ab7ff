/*
 * Builds the six-tab options dialog from an OptionsSetup. It loads every page once from the
 * project's options, the settings store and the remembered-folder getters, then applies them on
 * Apply or OK. ApplyOptions first writes the project options and their stored defaults. It then
 * handles each changed folder, then the warnings and the components. A folder that fails
 * CheckFolder is reported and skipped while the rest still applies. OK closes the dialog only when
 * ApplyOptions returns true.
 */
#include "maker/ui/dialogs/options/options_dialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/maker_settings.h"
#include "maker/core/options_rules.h"
#include "maker/ui/dialogs/options/contact_page.h"
#include "maker/ui/dialogs/options/folders_page.h"
#include "maker/ui/dialogs/options/logo_page.h"
#include "maker/ui/dialogs/options/switch_pages.h"
#include "maker/ui/dialogs/prompts.h"
#include "maker/ui/models/project_context.h"

namespace tess::maker {

namespace {

// Indexed by tab position, so the order must match the addTab calls in the constructor.
constexpr const char* kHints[] = {
    "Set your Contact Info here; this information will be viewable to users of your "
    "Screensaver.",
    "Add your Logo; this will be viewable in the Settings section of your Screensaver.",
    "Allow users of your Screensaver to control certain settings.",
    "Control which third party components you want loaded in your Screensaver.",
    "Enable or disable friendly warning messages.",
    "Specify default folders.",
};

std::string Folder(QStandardPaths::StandardLocation location) {
    const QStringList places = QStandardPaths::standardLocations(location);
    // The first place listed for the location, or an empty string when the platform lists none.
    return places.isEmpty() ? std::string() : places.front().toStdString();
}

}  // namespace

UserFolders DesktopUserFolders() {
    UserFolders folders;
    folders.documents = Folder(QStandardPaths::DocumentsLocation);
    folders.pictures = Folder(QStandardPaths::PicturesLocation);
    folders.music = Folder(QStandardPaths::MusicLocation);
    return folders;
}

OptionsDialog::OptionsDialog(OptionsSetup setup, QWidget* parent)
    : QDialog(parent), setup_(std::move(setup)) {
    setObjectName("frmOptions");
    setWindowTitle("Options");
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabSS");
    // All six tabs in view: the dialog is as wide as its tab strip.
    tabs_->setUsesScrollButtons(false);
    contact_ = new ContactPage(tabs_);
    folders_ = new FoldersPage(setup_.prompts, setup_.userFolders, tabs_);
    // The lambda reads the slides box each time Browse runs, so the logo picker opens in the
    // slides folder as it is currently typed.
    logo_ = new LogoPage(
        setup_.prompts, [this] { return folders_->Folders()[1]; }, tabs_);
    saverOptions_ = new ScreensaverOptionsPage(tabs_);
    components_ = new ComponentsPage(tabs_);
    warnings_ = new WarningsPage(tabs_);
    tabs_->addTab(contact_, "Contact &Info");
    tabs_->addTab(logo_, "&Logo");
    tabs_->addTab(saverOptions_, "&Screensaver Options");
    tabs_->addTab(components_, "Co&mponents");
    tabs_->addTab(warnings_, "Start Up && &Friendly Warnings");
    tabs_->addTab(folders_, "Defa&ult Directories");
    layout->addWidget(tabs_, 1);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    ok_->setObjectName("cmdOK");
    ok_->setDefault(true);
    cancel_ = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    cancel_->setObjectName("cmdCancel");
    apply_ = buttons->addButton("&Apply", QDialogButtonBox::ApplyRole);
    apply_->setObjectName("cmdApply");
    layout->addWidget(buttons);
    status_ = new QStatusBar(this);
    status_->setObjectName("sbStatusBar");
    status_->setSizeGripEnabled(false);
    layout->addWidget(status_);

    // A folder problem makes ApplyOptions return false, which keeps the dialog open with its
    // edits.
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (ApplyOptions())
            accept();
    });
    connect(apply_, &QPushButton::clicked, this, &OptionsDialog::ApplyOptions);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(tabs_, &QTabWidget::currentChanged, this, &OptionsDialog::ShowHint);

    LoadPages();
    // The first tab became current before currentChanged was connected, so its hint is shown here.
    ShowHint(0);
    resize(800, 500);
}

void OptionsDialog::LoadPages() {
    const SettingsStore& store = setup_.context.Store();
    // The pages show what OptionsShown makes of the document's options and the store.
    const ProjectOptions shown = OptionsShown(setup_.context.Document().options, store);
    contact_->Load(shown);
    saverOptions_->Load(shown);
    std::array<QString, 3> folders;
    for (std::size_t i = 0; i < 3; ++i) {
        // A folder without a getter loads as an empty box.
        if (setup_.folders[i].get)
            folders[i] = setup_.folders[i].get();
    }
    folders_->Load(folders);
    // Kept so that ApplyOptions can tell which folders the user changed.
    loadedFolders_ = folders;
    logo_->Load(QString::fromStdString(shown.Logo));
    warnings_->Load(ReadWarnings(store));
    components_->Load(ReadComponents(store));
}

void OptionsDialog::ShowHint(int page) {
    if (page >= 0 && page < static_cast<int>(std::size(kHints)))
        status_->showMessage(kHints[page]);
}

bool OptionsDialog::ApplyOptions() {
    // The status bar's current hint is saved here and restored after the progress messages.
    const QString remembered = status_->currentMessage();
    status_->showMessage("Applying options...");
    SettingsStore& store = setup_.context.Store();

    // Starts from the document's options, so any field that no page fills keeps its value.
    ProjectOptions edited = setup_.context.Document().options;
    contact_->Fill(edited);
    saverOptions_->Fill(edited);
    edited.Logo = logo_->Logo().toStdString();
    const ComponentSwitches components = components_->Switches();
    // AppliedOptions gets the old options, the edited ones and the component switches. Its result
    // goes both to the document and to the stored defaults.
    const ProjectOptions applied =
        AppliedOptions(setup_.context.Document().options, edited, components);
    setup_.context.SetOptions(applied);
    StoreDefaultOptions(store, applied);

    QStringList problems;
    const std::array<QString, 3> folders = folders_->Folders();
    for (std::size_t i = 0; i < 3; ++i) {
        // A folder left as it was is not questioned again.
        if (folders[i] == loadedFolders_[i])
            continue;
        const FolderProblem problem = CheckFolder(folders[i].toStdString());
        if (problem != FolderProblem::None) {
            problems << QString::fromStdString(
                FolderProblemText(problem, kFolderNames[i], folders[i].toStdString()));
            continue;
        }
        if (setup_.folders[i].set)
            setup_.folders[i].set(folders[i]);
        store.Write(kMakerSettingsApp, kDefaultOptionsSection, std::string(kFolderKeys[i]),
                    folders[i].toStdString());
        // Updating the baseline means a later Apply with the same text skips this folder.
        loadedFolders_[i] = folders[i];
    }
    StoreWarnings(store, warnings_->Switches());
    // Components are reloaded only when StoreComponents returns true.
    if (StoreComponents(store, components)) {
        status_->showMessage("Loading components...");
        if (setup_.reloadComponents)
            setup_.reloadComponents();
    }
    status_->showMessage(remembered);
    if (!problems.isEmpty()) {
        // Every rejected folder appears in this one warning, each separated from the next by a
        // blank line.
        setup_.prompts.Tell(this, "Tessavue", problems.join("\r\n\r\n"), PromptIcon::Warning);
        return false;
    }
    return true;
}

}  // namespace tess::maker
