// The Create Screensaver dialog: its controls and settings both ways, the name rules as the
// user meets them, the checks, the browse buttons, and real builds made through it from the
// maker's window (completion, order question, Cancel, closing the maker during a build).
#include "maker/ui/dialogs/builder/create_screensaver_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>

#include "common/maker_settings.h"
#include "common/project_file.h"
#include "maker/core/project_edit.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/dialogs/builder/build_commands.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/window/main_window.h"
#include "maker/ui/window/project_commands.h"
#include "maker/ui/window/status_panels.h"
#include "tests/maker/saver_build/build_fixture.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/offscreen_app.h"

namespace tess::maker {
namespace {

namespace fs = std::filesystem;
using tess::ScratchFolder;
using testing::ScriptedPrompts;

// Child finds a descendant widget by object name. If it is absent, Child records a test failure
// naming the widget and returns null, so the next call on it crashes the test.
template <typename T>
T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Setting reads from the frmCreateSCR section, where the dialog keeps its options and the output
// names for each project.
std::string Setting(SettingsStore& store, const std::string& key) {
    return store.Read(kMakerSettingsApp, "frmCreateSCR", key);
}

// CreateDialogTest exercises the dialog on its own. Its hooks stand in for the maker window, so no
// project is really saved or built.
class CreateDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { tess::testing::OffscreenApp(); }

    // projectSaved reports the saved flag. saveProject counts each call and sets saved to
    // saveWorks. build records each request instead of building. The project folder is /p and the
    // title is Show.
    std::unique_ptr<CreateScreensaverDialog> Dialog(const std::string& projectPath) {
        CreateDialogHooks hooks;
        hooks.projectSaved = [this] { return saved; };
        hooks.saveProject = [this] {
            ++saves;
            return saved = saveWorks;
        };
        hooks.build = [this](const BuildRequest& request) { requests.push_back(request); };
        auto dialog = std::make_unique<CreateScreensaverDialog>(*store, projectPath, "/p", "Show",
                                                                prompts, hooks);
        dialog->show();
        return dialog;
    }

    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ScriptedPrompts prompts;
    std::vector<BuildRequest> requests;
    bool saved = true;
    bool saveWorks = true;
    int saves = 0;
};

TEST_F(CreateDialogTest, ShowsTheStoredSettingsAndWritesThemBackOnClose) {
    // The output name is stored under the project path, and the self-extracting name under Setup
    // followed by that path.
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"FileType", "1"},
                                                          {"LocalUsage", "1"},
                                                          {"SaveBeforeCreate", "0"},
                                                          {"InstallAfterCreate", "0"},
                                                          {"IncludeFlash", "1"},
                                                          {"OverwriteFile", "1"},
                                                          {"/p/Show.tvp", "/o/Mine.exe"},
                                                          {"Setup/p/Show.tvp", "/o/Inst.exe"}})
        store->Write(kMakerSettingsApp, "frmCreateSCR", key, value);
    auto dialog = Dialog("/p/Show.tvp");
    EXPECT_EQ(dialog->objectName(), "frmCreateSCR");
    EXPECT_EQ(dialog->windowTitle(), "Create Screensaver");
    EXPECT_TRUE(Child<QRadioButton>(dialog.get(), "optSlideshow")->isChecked());
    // With LocalUsage stored as 1, the self-extracting option is chosen. Clicking optLocal later
    // writes it back as 0.
    EXPECT_TRUE(Child<QRadioButton>(dialog.get(), "optSelfEXE")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(dialog.get(), "chkSaveBeforeCreate")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(dialog.get(), "chkInstallAfterCreate")->isChecked());
    // The install box is both unticked, from the stored 0, and disabled while the self-extracting
    // option is chosen.
    EXPECT_FALSE(Child<QCheckBox>(dialog.get(), "chkInstallAfterCreate")->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(dialog.get(), "chkIncludeFlash")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(dialog.get(), "chkOverwriteFile")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "txtFileName")->text(), "/o/Mine.exe");
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "txtSelfEXE")->text(), "/o/Inst.exe");
    EXPECT_TRUE(Child<QLineEdit>(dialog.get(), "txtSelfEXE")->isEnabled());
    EXPECT_EQ(Child<QLabel>(dialog.get(), "lblFileName")->text(), "Slideshow Name");
    EXPECT_EQ(Child<QLabel>(dialog.get(), "lblLocal")->text(),
              "(Slideshow will be used on this PC only)");
    EXPECT_EQ(Child<QLabel>(dialog.get(), "lblSelfEXE")->text(),
              "(Slideshow will be installed on other PCs)");
    // Photo album and GIF animation are shown but disabled. The media package option and its
    // format list are hidden.
    EXPECT_FALSE(Child<QRadioButton>(dialog.get(), "optPhotoAlbum")->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>(dialog.get(), "optGIFAnimation")->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>(dialog.get(), "optMediaPackage")->isHidden());
    EXPECT_TRUE(Child<QComboBox>(dialog.get(), "cboPackageFormat")->isHidden());

    // Back to a screensaver for this PC: the name follows, the install box comes back, the
    // self-extracting name rests.
    Child<QRadioButton>(dialog.get(), "optScreensaver")->click();
    Child<QRadioButton>(dialog.get(), "optLocal")->click();
    Child<QCheckBox>(dialog.get(), "chkIncludeFlash")->click();
    // Switching to a screensaver changes only the extension, so /o/Mine.exe becomes /o/Mine.scr
    // with the folder and base name kept.
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "txtFileName")->text(), "/o/Mine.scr");
    EXPECT_EQ(Child<QLabel>(dialog.get(), "lblFileName")->text(), "Screensaver Name");
    EXPECT_EQ(Child<QLabel>(dialog.get(), "lblLocal")->text(),
              "(Screensaver will be used on this PC only)");
    EXPECT_TRUE(Child<QCheckBox>(dialog.get(), "chkInstallAfterCreate")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(dialog.get(), "txtSelfEXE")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog.get(), "cmdSelfEXE")->isEnabled());

    // Cancel closes without a build request but still writes every option back, including
    // GenerateReport, which was never seeded.
    Child<QPushButton>(dialog.get(), "cmdCancel")->click();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(Setting(*store, "FileType"), "0");
    EXPECT_EQ(Setting(*store, "LocalUsage"), "0");
    EXPECT_EQ(Setting(*store, "IncludeFlash"), "0");
    EXPECT_EQ(Setting(*store, "OverwriteFile"), "1");
    EXPECT_EQ(Setting(*store, "SaveBeforeCreate"), "0");
    EXPECT_EQ(Setting(*store, "GenerateReport"), "1");
    EXPECT_EQ(Setting(*store, "/p/Show.tvp"), "/o/Mine.scr");
    EXPECT_EQ(Setting(*store, "Setup/p/Show.tvp"), "/o/Inst.exe");
}

TEST_F(CreateDialogTest, DefaultNamesAndTheCreateButton) {
    auto dialog = Dialog("/p/Show.tvp");
    auto* name = Child<QLineEdit>(dialog.get(), "txtFileName");
    auto* setup = Child<QLineEdit>(dialog.get(), "txtSelfEXE");
    auto* create = Child<QPushButton>(dialog.get(), "cmdFinish");
    EXPECT_TRUE(Child<QRadioButton>(dialog.get(), "optScreensaver")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog.get(), "optLocal")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(dialog.get(), "chkSaveBeforeCreate")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(dialog.get(), "chkInstallAfterCreate")->isChecked());
    // Default names come from the project folder and title: /p with Show gives /p/Show.scr and
    // /p/ShowSetup.exe.
    EXPECT_EQ(name->text(), "/p/Show.scr");
    EXPECT_EQ(setup->text(), "/p/ShowSetup.exe");
    EXPECT_TRUE(create->isEnabled());
    // Create is enabled only while the output name is filled in. The self-extracting name also
    // counts once optSelfEXE is chosen.
    name->clear();
    EXPECT_FALSE(create->isEnabled());
    name->setText("/p/Other.scr");
    Child<QRadioButton>(dialog.get(), "optSelfEXE")->click();
    setup->clear();
    EXPECT_FALSE(create->isEnabled());
    setup->setText("/p/OtherSetup.exe");
    EXPECT_TRUE(create->isEnabled());

    // A project never saved has no names to offer.
    auto unsaved = Dialog("");
    // An empty project path gives an empty output name, so Create starts out disabled.
    EXPECT_EQ(Child<QLineEdit>(unsaved.get(), "txtFileName")->text(), "");
    EXPECT_FALSE(Child<QPushButton>(unsaved.get(), "cmdFinish")->isEnabled());
}

TEST_F(CreateDialogTest, ChecksKeepTheDialogOpen) {
    auto dialog = Dialog("/p/Show.tvp");
    Child<QRadioButton>(dialog.get(), "optSlideshow")->click();
    Child<QRadioButton>(dialog.get(), "optSelfEXE")->click();
    // Giving both names the same path trips the first check, which needs a different folder or a
    // different name.
    Child<QLineEdit>(dialog.get(), "txtFileName")->setText("/p/Show.exe");
    Child<QLineEdit>(dialog.get(), "txtSelfEXE")->setText("/p/Show.exe");
    Child<QPushButton>(dialog.get(), "cmdFinish")->click();
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_EQ(prompts.told[0],
              "Cannot start creation. Slideshow Name and Self-Extracting EXE Name must either be: "
              "\r\n- placed in seperate folders or, \r\n- named differently.");
    EXPECT_TRUE(dialog->isVisible());

    // A bare file name with no folder trips the folder check. After each message the dialog stays
    // open and no build is requested.
    Child<QLineEdit>(dialog.get(), "txtSelfEXE")->setText("ShowSetup.exe");
    Child<QPushButton>(dialog.get(), "cmdFinish")->click();
    ASSERT_EQ(prompts.told.size(), 2u);
    EXPECT_EQ(prompts.told[1],
              "Cannot build Screensaver because the 'Folder' has not been specified.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(requests.empty());
}

TEST_F(CreateDialogTest, SavesFirstWhenAskedAndBuildsNothingWhenSavingFails) {
    saved = false;
    saveWorks = false;
    auto dialog = Dialog("/p/Show.tvp");
    // The Save Before Create box is ticked by default, so an unsaved project is saved first. When
    // that fails, the dialog still closes but nothing is built.
    Child<QPushButton>(dialog.get(), "cmdFinish")->click();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(dialog->isVisible());

    saveWorks = true;
    // Assigning a new dialog destroys the previous one. Each dialog reads the same store and
    // hooks.
    dialog = Dialog("/p/Show.tvp");
    Child<QPushButton>(dialog.get(), "cmdFinish")->click();
    EXPECT_EQ(saves, 2);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].SCRFile, "/p/Show.scr");
    EXPECT_EQ(requests[0].Title, "Show");
    // A screensaver for this PC gives a request with Distribution false.
    EXPECT_FALSE(requests[0].Distribution);

    // Not ticked: an unsaved project is built as it stands.
    saved = false;
    dialog = Dialog("/p/Show.tvp");
    // Clicking the ticked box unticks it, so the save hook is skipped and saves stays at 2.
    Child<QCheckBox>(dialog.get(), "chkSaveBeforeCreate")->click();
    Child<QPushButton>(dialog.get(), "cmdFinish")->click();
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(CreateDialogTest, BrowseButtonsChooseNamesWithTheirExtension) {
    auto dialog = Dialog("/p/Show.tvp");
    Child<QRadioButton>(dialog.get(), "optSelfEXE")->click();
    // The third, empty file name stands for a cancelled file dialog.
    prompts.fileNames = {"/x/y/Mine", "/x/z/Inst", ""};
    Child<QPushButton>(dialog.get(), "cmdFileSCR")->click();
    // The browse result has no extension, and the dialog adds .scr for the output name and .exe
    // for the self-extracting name.
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "txtFileName")->text(), "/x/y/Mine.scr");
    Child<QPushButton>(dialog.get(), "cmdSelfEXE")->click();
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "txtSelfEXE")->text(), "/x/z/Inst.exe");
    // A cancelled dialog changes nothing.
    Child<QPushButton>(dialog.get(), "cmdFileSCR")->click();
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "txtFileName")->text(), "/x/y/Mine.scr");
}

// Builds through the maker's window, with the fake templates of the build tests.
class DialogBuildTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tess::testing::OffscreenApp();
        // Closing the main window in a test must not quit the shared application.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        context = std::make_unique<ProjectContext>(*store, scratch.Path());
        DesktopServices desktop;
        // Builds use fake resources in place of the templates, and a fake installer that records
        // what it installs.
        desktop.build.findResource = tess::testing::FakeResources();
        desktop.build.installer = installer;
        window = std::make_unique<MainWindow>(*context, prompts, desktop);
        window->show();
        fs::create_directories(out);
    }

    // A saved project of `slides` pictures of `size` bytes and one song.
    void OpenProject(std::vector<std::string> numbers, size_t size) {
        ProjectDocument document;
        document.options.Name = "Dialog Show";
        // Slide i gets numbers[i] as its number and a media file picI.jpg of size bytes. A
        // 500-byte song is added, then the project is saved and opened as if at startup.
        for (size_t i = 0; i < numbers.size(); ++i) {
            const std::string name = "pic" + std::to_string(i) + ".jpg";
            document.project.slides.push_back(tess::testing::Slide(
                numbers[i], scratch.Path(), name, tess::testing::WriteMedia(scratch, name, size)));
        }
        document.project.songs = {tess::testing::Song(
            "1", scratch.Path(), "song.mp3", tess::testing::WriteMedia(scratch, "song.mp3", 500))};
        SaveFile(scratch / "Show.tvp", document, context->FileEnv());
        ASSERT_TRUE(window->Projects().OpenAtStart(QString::fromStdString(scratch / "Show.tvp")));
    }

    // Opens the dialog from the File menu, names the output and presses Create; `during` runs
    // at the build's first pause for events.
    void BuildThroughDialog(const std::string& output, std::function<void()> during = {}) {
        // The zero-delay timer lets the dialog finish showing before its fields are filled. during
        // is queued before Create is clicked, so it runs at the first point where the build
        // processes events.
        auto connection = QObject::connect(
            window->Builds(), &BuildCommands::createDialogOpened, [&](QDialog* dialog) {
                QTimer::singleShot(0, dialog, [dialog, output, during] {
                    dialog->findChild<QLineEdit*>("txtFileName")
                        ->setText(QString::fromStdString(output));
                    if (during)
                        QTimer::singleShot(0, during);
                    dialog->findChild<QPushButton*>("cmdFinish")->click();
                });
            });
        window->Commands().Action("file.createscreensaverorslideshow")->trigger();
        // Disconnecting once trigger returns means a later dialog in the same test is not driven
        // by this handler.
        QObject::disconnect(connection);
    }

    ScratchFolder scratch;
    const std::string out = scratch / "out";
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ScriptedPrompts prompts;
    std::shared_ptr<tess::testing::FakeInstaller> installer =
        std::make_shared<tess::testing::FakeInstaller>();
    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<MainWindow> window;
};

TEST_F(DialogBuildTest, BuildsTheProjectAndReportsIt) {
    OpenProject({"1", "2"}, 2000);
    const std::string output = out + "/Show.scr";
    BuildThroughDialog(output);
    ASSERT_TRUE(fs::exists(output));
    // The fake templates write the slides as text lines, each starting with the slide number and a
    // semicolon.
    const std::vector<std::string> lines = tess::testing::TextLines(output);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("1;"));
    EXPECT_TRUE(lines[1].starts_with("2;"));
    ASSERT_FALSE(prompts.told.empty());
    EXPECT_TRUE(prompts.told.back().startsWith(
        QString::fromStdString("Screensaver " + output + " completed successfully.")));
    // Install After Create is ticked by default, so the finished file is installed once and the
    // settings are opened once.
    EXPECT_EQ(installer->installed, std::vector<std::string>{output});
    EXPECT_EQ(installer->settingsOpened, 1);
    // The window is the editor again, and the dialog remembered the name.
    EXPECT_FALSE(context->PackageBuildRunning());
    EXPECT_TRUE(window->centralWidget()->isEnabled());
    EXPECT_FALSE(window->findChild<QPushButton*>("cmdCancelBuild")->isVisible());
    EXPECT_EQ(window->Status()->PanelText(1), "Ready");
    // The dialog stored the chosen output name under the project path key.
    EXPECT_EQ(Setting(*store, scratch / "Show.tvp"), output);
}

TEST_F(DialogBuildTest, TheOrderAnswerReachesTheEditorAsOneStep) {
    // Slide numbers 1, 3 and 4 leave a gap. Answering Yes keeps the order and renumbers the slides
    // to 1, 2 and 3.
    OpenProject({"1", "3", "4"}, 100);
    prompts.replies = {{Answer::Yes, false}};  // keep the order, renumbered
    BuildThroughDialog(out + "/Show.scr");
    ASSERT_FALSE(prompts.asked.empty());
    const Question& order = prompts.asked[0];
    EXPECT_TRUE(order.text.startsWith("Cannot create Screensaver without sorting or re-ordering"));
    EXPECT_EQ(order.icon, PromptIcon::Warning);
    EXPECT_TRUE(order.withCancel);
    EXPECT_EQ(order.preselected, Answer::Cancel);
    const auto& slides = context->Document().project.slides;
    ASSERT_EQ(slides.size(), 3u);
    EXPECT_EQ(slides[1][kSlideNumber], "2");
    EXPECT_EQ(slides[2][kSlideNumber], "3");
    // The renumbering is applied through the editor history, so it can be undone. The project is
    // marked saved afterwards.
    EXPECT_TRUE(context->Document().saved);
    EXPECT_TRUE(context->History().CanUndo());
    EXPECT_TRUE(fs::exists(out + "/Show.scr"));
}

TEST_F(DialogBuildTest, CancelDuringABuildLeavesNoFile) {
    // Pictures of 6 MiB make the build long enough to pause for events before it ends.
    OpenProject({"1", "2", "3"}, 6 * 1024 * 1024);
    bool sawBuilding = false;
    BuildThroughDialog(out + "/Show.scr", [&] {
        auto* cancel = window->findChild<QPushButton*>("cmdCancelBuild");
        // Checks that, mid-build, the cancel button is shown, the editor is disabled and a package
        // build is running.
        sawBuilding = cancel->isVisible() && !window->centralWidget()->isEnabled() &&
                      context->PackageBuildRunning();
        cancel->click();
    });
    EXPECT_TRUE(sawBuilding);
    EXPECT_TRUE(tess::testing::FilesIn(out).empty());
    // A cancelled build shows no message and leaves no partial output.
    EXPECT_TRUE(prompts.told.empty());
    EXPECT_FALSE(context->PackageBuildRunning());
    EXPECT_TRUE(window->centralWidget()->isEnabled());
}

TEST_F(DialogBuildTest, ClosingTheMakerDuringABuildAsksThenStopsIt) {
    OpenProject({"1", "2", "3"}, 6 * 1024 * 1024);
    prompts.replies = {{Answer::Yes, false}};
    // Closing mid-build asks the question. The Yes reply hides the window and stops the build, so
    // no output file remains.
    BuildThroughDialog(out + "/Show.scr", [&] { window->close(); });
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text,
              "The Screensaver package build is still in progress, do you want to exit anyway?");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(tess::testing::FilesIn(out).empty());
}

TEST_F(DialogBuildTest, StayingOnDuringABuildLetsItFinish) {
    OpenProject({"1", "2"}, 3 * 1024 * 1024);
    // Answering No keeps the window open and lets the build write its file.
    prompts.replies = {{Answer::No, false}};
    BuildThroughDialog(out + "/Show.scr", [&] { window->close(); });
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(fs::exists(out + "/Show.scr"));
}

TEST_F(DialogBuildTest, ThePackageCommandRecommendsSavingFirst) {
    OpenProject({"1"}, 100);
    // Adding a song through an editor step leaves the project unsaved, which is what makes the
    // package command recommend saving.
    context->Apply(InsertRowsStep(context->Document().project.songs, ProjectList::Songs, 1,
                                  {tess::testing::Song("2", "/x", "b.mp3")}, "Add Songs"));
    int opened = 0;
    QObject::connect(window->Builds(), &BuildCommands::createDialogOpened, [&](QDialog* dialog) {
        ++opened;
        // Each dialog that opens is rejected at once, so only the number of openings is checked.
        QTimer::singleShot(0, dialog, &QDialog::reject);
    });
    QAction* package = window->Commands().Action("file.createscreensaverpackagefordistribution");
    // The package action is hidden from the menus, but triggering it still runs.
    EXPECT_FALSE(package->isVisible());

    // Cancel with the don't-show-again box ticked opens no dialog, and the tick is stored under
    // DontDisplaySaveBeforeCreateSS.
    prompts.replies = {{Answer::Cancel, true}};
    package->trigger();
    ASSERT_EQ(prompts.asked.size(), 1u);
    const Question& question = prompts.asked[0];
    EXPECT_EQ(question.text,
              "It is recommended that you save your project before compiling the "
              "screensaver.\r\nDo you want to save the project?");
    EXPECT_EQ(question.icon, PromptIcon::Question);
    EXPECT_TRUE(question.withCancel);
    EXPECT_EQ(question.preselected, Answer::No);
    EXPECT_TRUE(question.dontShowAgainBox);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(store->Read(kMakerSettingsApp, kMainWindowSection, "DontDisplaySaveBeforeCreateSS"),
              "256");

    // Not asked again: the dialog opens at once.
    package->trigger();
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace tess::maker
