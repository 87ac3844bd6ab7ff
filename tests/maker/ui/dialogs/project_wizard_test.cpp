// The project wizard opened from the main window: its steps and texts, the summary, the problem
// frame for each missing input, Cancel with its question, the overwrite question's answers, and
// its three endings made through the maker's real build code (a screensaver installed into a
// temporary XScreenSaver file, a self-extracting setup through the package step).
#include "maker/ui/dialogs/wizard/project_wizard.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <filesystem>
#include <functional>

#include "common/maker_settings.h"
#include "common/record_text.h"
#include "common/records.h"
#include "maker/saver_build/install_xscreensaver.h"
#include "maker/saver_build/package/create_support_files.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/dialogs/options/options_dialog.h"
#include "maker/ui/dialogs/start_page.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/properties/colour_button.h"
#include "maker/ui/window/main_window.h"
#include "maker/ui/window/music_pane.h"
#include "maker/ui/window/preview_pane.h"
#include "maker/ui/window/project_commands.h"
#include "maker/ui/window/slide_pane.h"
#include "tests/maker/saver_build/build_fixture.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/offscreen_app.h"

namespace tess::maker {
namespace {

namespace fs = std::filesystem;
using tess::ScratchFolder;
using testing::ScriptedPrompts;

// Converts std::string paths for Qt widgets.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Builds a shown main window on real build code with three changes. Resources come from a fake
// lookup. Installing writes into a scratch home and records started programs instead of running
// them. Packaging looks for its setup program in a scratch maker folder.
class WizardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tess::testing::OffscreenApp();
        // Keeps the application running when the wizard, the last visible window, closes between
        // steps.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        for (const char* folder : {"projects", "media", "maker", "home"})
            fs::create_directories(scratch / folder);
        // The default projects folder, where the wizard saves a name given without a folder, for
        // example projects/Beach.tvp.
        store->Write(kMakerSettingsApp, kDefaultOptionsSection, "Projects", scratch / "projects");
        // The setup program a package carries; the package step finds it beside the maker.
        WriteTextFile(scratch / "maker/tesssetup", "#!/bin/sh\necho setup\n");
        // Three 320 by 200 pictures for the slide steps.
        for (const char* name : {"one.png", "two.png", "three.png"}) {
            QImage picture(320, 200, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            ASSERT_TRUE(picture.save(Q(scratch / ("media/" + std::string(name)))));
        }
        WriteTextFile(scratch / "media/song.mp3", tess::testing::MediaBytes("song", 700));
        context = std::make_unique<ProjectContext>(*store, scratch.Path());
        DesktopServices desktop;
        desktop.build.findResource = tess::testing::FakeResources();
        // Both places are in the scratch home. Program lookup always answers "/usr/bin/" plus the
        // name, and starting only records the program.
        desktop.build.installer = std::make_shared<XScreenSaverInstaller>(
            XScreenSaverPlaces{scratch / "home/.xscreensaver", scratch / "home/XScreenSaver"},
            [](std::string_view program) -> std::optional<std::string> {
                return "/usr/bin/" + std::string(program);
            },
            [this](const std::string& program) { started.push_back(program); });
        // Each build makes a package step rooted in the scratch maker folder, with a search folder
        // that does not exist.
        desktop.build.makePackageStep = [this](const ProjectDocument&, SettingsStore& settings,
                                               BuildQuestions& questions, BuildProgress& progress) {
            PackageEnvironment environment{settings, questions, progress};
            environment.makerFolder = scratch / "maker";
            environment.searchFolders = {"/nowhere"};
            return MakePackageStep(environment);
        };
        window = std::make_unique<MainWindow>(*context, prompts, desktop);
        window->show();
        // Every colour choice returns 255 without a dialog; this is the 255 later seen in the
        // slides' background colours. TearDown puts an empty chooser back.
        ColourButton::SetChooser([](QWidget*, long long) { return 255LL; });
    }
    void TearDown() override { ColourButton::SetChooser({}); }

    // Opens the wizard from the start page's "New" item and runs `script` on it.
    void RunWizard(std::function<void(ProjectWizard&)> script) {
        // OpenWizard blocks in the wizard's modal loop, so the script is queued with a zero timer
        // as the wizard opens. With the wizard as the timer's context, the script is dropped if
        // the wizard is destroyed first.
        auto connection =
            QObject::connect(window.get(), &MainWindow::wizardOpened, [&](ProjectWizard* wizard) {
                QTimer::singleShot(0, wizard, [wizard, script] { script(*wizard); });
            });
        window->OpenWizard();
        // Disconnected so a later OpenWizard in the same test does not queue this script again.
        QObject::disconnect(connection);
    }

    static QPushButton* Button(ProjectWizard& wizard, const char* name) {
        return wizard.findChild<QPushButton*>(name);
    }
    // Names become full media paths and are queued in chosenFiles for the add button's file
    // choice.
    void AddSlides(ProjectWizard& wizard, QStringList names) {
        for (QString& name : names)
            name = Q(scratch / ("media/" + name.toStdString()));
        prompts.chosenFiles.push_back(names);
        Button(wizard, "cmdAddPics")->click();
    }
    void AddSong(ProjectWizard& wizard) {
        prompts.chosenFiles.push_back({Q(scratch / "media/song.mp3")});
        Button(wizard, "cmdAddMusic")->click();
    }
    // A name, three slides, a song, Stretch, a red background, "Blinds - vertical" and a
    // two-line message with a semicolon.
    void FillIn(ProjectWizard& wizard, const QString& name) {
        // The steps in order: name at 1; slides, size and colour at 2; music at 3; effect and
        // message at 4. The last Next reaches the summary at step 5.
        wizard.NameBox()->setText(name);
        wizard.Next();
        AddSlides(wizard, {"one.png", "two.png", "three.png"});
        wizard.SizeChoice()->setCurrentText("Stretch");
        wizard.ColourChoice()->ChooseColour();
        wizard.Next();
        AddSong(wizard);
        wizard.Next();
        wizard.EffectChoice()->setCurrentText("Blinds - vertical");
        wizard.MessageBox()->setPlainText("Summer; sun\nand sea");
        wizard.Next();
    }
    std::vector<Record>& MainSlides() { return context->Document().project.slides; }

    ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ScriptedPrompts prompts;
    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<MainWindow> window;
    std::vector<std::string> started;
};

// Walks the wizard's own steps and texts, then finishes with the default ending. It checks that
// the project file was saved and that the main window received the choices.
TEST_F(WizardTest, EveryStepItsTextsAndTheEditEndingCopiesTheChoicesIntoTheMainWindow) {
    bool checked = false;
    RunWizard([&](ProjectWizard& wizard) {
        EXPECT_EQ(wizard.objectName(), "frmWizard");
        EXPECT_EQ(wizard.windowTitle(), "Tessavue - Wizard");
        EXPECT_EQ(wizard.Step(), 1);
        EXPECT_FALSE(wizard.BackButton()->isEnabled());
        EXPECT_FALSE(wizard.FinishButton()->isEnabled());
        // Before any choice the size line reads "Size: "; once a size is chosen it reads "Size &
        // Position: ".
        EXPECT_EQ(wizard.SummaryLine(0)->text(), "Name: ");
        EXPECT_EQ(wizard.SummaryLine(3)->text(), "Size: ");
        EXPECT_EQ(wizard.SummaryLine(4)->text(), "Transition: None");
        // Each step's title, status, tab text and tooltip must match WizardStepTable. Next is on
        // only before step 5, Back only after step 1.
        for (int step = 1; step <= 5; ++step) {
            wizard.SelectStep(step);
            const WizardStepTexts& texts = WizardStepTable()[static_cast<std::size_t>(step - 1)];
            EXPECT_EQ(wizard.windowTitle(), Q(WizardTitle(step)));
            EXPECT_EQ(wizard.Status()->currentMessage().toStdString(), texts.status);
            EXPECT_EQ(wizard.Tabs()->tabText(step - 1).toStdString(), texts.tab);
            EXPECT_EQ(wizard.Tabs()->tabToolTip(step - 1).toStdString(), texts.toolTip);
            EXPECT_EQ(wizard.Tabs()->currentIndex(), step - 1);
            EXPECT_EQ(wizard.NextButton()->isEnabled(), step < 5);
            EXPECT_EQ(wizard.BackButton()->isEnabled(), step > 1);
        }
        // Step 5 with nothing: both problem lines, blinking.
        EXPECT_TRUE(wizard.ProblemFrame()->isVisible());
        EXPECT_EQ(wizard.ProblemLine(0)->text(), "- The Project Name must be specified.");
        EXPECT_EQ(wizard.ProblemLine(1)->text(),
                  "- The Screensaver must contain at least one Slide or Music file.");
        // The problem frame alternates colour on a timer; events run for up to 2000 ms until it
        // flips.
        const bool red = wizard.ProblemBlinkRed();
        tess::testing::RunEventsUntil([&] { return wizard.ProblemBlinkRed() != red; }, 2000);
        EXPECT_NE(wizard.ProblemBlinkRed(), red);
        // The install box stays disabled until the local ending is chosen.
        EXPECT_FALSE(wizard.InstallBox()->isEnabled());
        wizard.SelectStep(1);

        FillIn(wizard, "Beach");
        EXPECT_EQ(wizard.Step(), 5);
        EXPECT_TRUE(wizard.FinishButton()->isEnabled());
        EXPECT_FALSE(wizard.ProblemFrame()->isVisible());
        EXPECT_EQ(wizard.SummaryLine(0)->text(), "Name: Beach");
        EXPECT_EQ(wizard.SummaryLine(1)->text(), "Slides: 3");
        EXPECT_EQ(wizard.SummaryLine(2)->text(), "Sound file: 1");
        EXPECT_EQ(wizard.SummaryLine(3)->text(), "Size & Position: Stretch");
        EXPECT_EQ(wizard.SummaryLine(4)->text(), "Transition: Blinds - vertical");
        EXPECT_EQ(wizard.SummaryLine(4)->toolTip(), "Transition: Blinds - vertical");
        EXPECT_TRUE(wizard.MusicButtons()->isEnabled());
        EXPECT_EQ(wizard.Preview()->CurrentDisplaySize(), (DisplaySize{241, 179}));
        checked = true;
        // Finish with no ending chosen saves the project and copies its slides and song into the
        // main window.
        Button(wizard, "cmdFinish")->click();
    });
    ASSERT_TRUE(checked);
    const std::string project = scratch / "projects/Beach.tvp";
    ASSERT_TRUE(fs::exists(project));
    EXPECT_EQ(context->Document().fileSavedName, project);
    EXPECT_TRUE(context->Document().saved);
    ASSERT_EQ(MainSlides().size(), 3u);
    for (const Record& row : MainSlides()) {
        // Stretch is stored as "8" with width "100"; the next test shows the values with no size
        // chosen.
        EXPECT_EQ(row[kSlideSizeSetting], "8");
        EXPECT_EQ(row[kSlideWidth], "100");
        EXPECT_EQ(row[kSlideExtraValue0], "Blinds - vertical");
        EXPECT_EQ(row[kSlideBackColor], "255");
        EXPECT_EQ(row[kSlideBackColor2], "255");
        // The two-line message is stored with a CRLF break and escaped by EscapeCaption, so the
        // semicolon survives the record text.
        EXPECT_EQ(row[kSlideMessage], EscapeCaption("Summer; sun\r\nand sea"));
        EXPECT_EQ(row[kSlideFontEffects], "16");
    }
    EXPECT_EQ(MainSlides()[0][kSlideName], "one.png");
    // Slides are numbered from 1 in the order they were added.
    EXPECT_EQ(MainSlides()[2][kSlideNumber], "3");
    EXPECT_EQ(context->Document().project.songs.size(), 1u);
    EXPECT_EQ(window->Slides()->CurrentRow(), 0);
    EXPECT_EQ(window->windowTitle().contains("Beach.tvp"), true);
    EXPECT_NE(ReadTextFile(project).find("Blinds - vertical"), std::string::npos);
}

TEST_F(WizardTest, EachMissingInputShowsItsProblemLineAndAnEmptyMessageSetsNoCaption) {
    RunWizard([&](ProjectWizard& wizard) {
        wizard.SelectStep(5);
        // A name of only spaces still counts as missing.
        wizard.NameBox()->setText("   ");
        EXPECT_TRUE(wizard.ProblemLine(0)->isVisible());
        EXPECT_TRUE(wizard.ProblemLine(1)->isVisible());
        AddSong(wizard);  // from step 5 through the music step's button
        EXPECT_EQ(wizard.ProblemLine(0)->text(), "- The Project Name must be specified.");
        EXPECT_FALSE(wizard.ProblemLine(1)->isVisible());
        EXPECT_FALSE(wizard.FinishButton()->isEnabled());
        // A name with folders shows only its last part in the summary.
        wizard.NameBox()->setText("/tmp/ignored/Holiday");
        EXPECT_FALSE(wizard.ProblemFrame()->isVisible());
        EXPECT_EQ(wizard.SummaryLine(0)->text(), "Name: Holiday");
        // Removing the only song brings the second line up into the first place.
        wizard.Music()->View()->selectAll();
        // The scripted Yes answers the music list's own delete question.
        prompts.replies = {{Answer::Yes, false}};
        Button(wizard, "cmdDelMusic")->click();
        EXPECT_TRUE(wizard.ProblemFrame()->isVisible());
        EXPECT_EQ(wizard.ProblemLine(0)->text(),
                  "- The Screensaver must contain at least one Slide or Music file.");
        EXPECT_FALSE(wizard.ProblemLine(1)->isVisible());
        EXPECT_FALSE(Button(wizard, "cmdDelMusic")->isEnabled());
        EXPECT_FALSE(wizard.MusicButtons()->isEnabled());
        // A slide with no message and the original size.
        wizard.NameBox()->setText(Q(scratch / "elsewhere/Plain"));
        fs::create_directories(scratch / "elsewhere");
        // Delete in the slide list removes, after the list's own question.
        AddSlides(wizard, {"two.png"});
        EXPECT_EQ(wizard.Slides()->CurrentRow(), 0);  // the first slide added is selected
        wizard.Slides()->View()->selectAll();
        prompts.replies = {{Answer::Yes, false}};
        QTest::keyClick(wizard.Slides()->View(), Qt::Key_Delete);
        // One slide or none reads "Slide:", while three read "Slides:".
        EXPECT_EQ(wizard.SummaryLine(1)->text(), "Slide: 0");
        AddSlides(wizard, {"one.png"});
        EXPECT_EQ(wizard.SummaryLine(1)->text(), "Slide: 1");
        Button(wizard, "cmdFinish")->click();
    });
    ASSERT_TRUE(fs::exists(scratch / "elsewhere/Plain.tvp"));
    ASSERT_EQ(MainSlides().size(), 1u);
    // A slide with no message and no size choice gets an empty message and font effects. Its size
    // is "1", X and Y "65536", background "0" and effect "None (default)".
    EXPECT_EQ(MainSlides()[0][kSlideMessage], "");
    EXPECT_EQ(MainSlides()[0][kSlideFontEffects], "");
    EXPECT_EQ(MainSlides()[0][kSlideSizeSetting], "1");
    EXPECT_EQ(MainSlides()[0][kSlideX], "65536");
    EXPECT_EQ(MainSlides()[0][kSlideY], "65536");
    EXPECT_EQ(MainSlides()[0][kSlideBackColor], "0");
    EXPECT_EQ(MainSlides()[0][kSlideExtraValue0], "None (default)");
}

TEST_F(WizardTest, TheLocalEndingBuildsTheScreensaverAndInstallsIt) {
    RunWizard([&](ProjectWizard& wizard) {
        FillIn(wizard, "Beach");
        // Choosing the local ending is what enables the install box.
        wizard.ChooseEnding(WizardEnding::Local);
        EXPECT_TRUE(wizard.InstallBox()->isEnabled());
        wizard.InstallBox()->setChecked(true);
        Button(wizard, "cmdFinish")->click();
    });
    const std::string saver = scratch / "projects/Beach.scr";
    ASSERT_TRUE(fs::exists(saver));
    // rfind with position 0 checks only the start: the saver must begin with the fake template.
    EXPECT_EQ(ReadTextFile(saver).rfind(tess::testing::FakeTemplate(), 0), 0u);
    // Installing wrote the saver's path into the scratch home's settings file.
    EXPECT_NE(ReadTextFile(scratch / "home/.xscreensaver").find(saver), std::string::npos);
    ASSERT_FALSE(prompts.told.empty());
    EXPECT_TRUE(std::any_of(prompts.told.begin(), prompts.told.end(), [&](const QString& text) {
        return text.contains(Q(saver + " completed successfully."));
    }));
    EXPECT_TRUE(fs::exists(scratch / "projects/Beach.tvp"));
    EXPECT_TRUE(context->Document().saved);
}

TEST_F(WizardTest, TheDistributionEndingBuildsASelfExtractingSetup) {
    RunWizard([&](ProjectWizard& wizard) {
        // The ".tvp" is dropped from the name, giving Beach.scr and BeachSetup.exe.
        FillIn(wizard, "Beach.tvp");
        wizard.ChooseEnding(WizardEnding::Distribution);
        Button(wizard, "cmdFinish")->click();
    });
    const std::string setup = scratch / "projects/BeachSetup.exe";
    ASSERT_TRUE(fs::exists(setup));
    // The setup must be larger than the template alone, so more than the template was written into
    // it.
    EXPECT_GT(fs::file_size(setup), tess::testing::FakeTemplate().size());
    EXPECT_TRUE(fs::exists(scratch / "projects/Beach.scr"));
    EXPECT_TRUE(fs::exists(scratch / "projects/Beach.tvp"));
}

TEST_F(WizardTest, TheOverwriteQuestionsThreeAnswers) {
    const std::string existing = scratch / "projects/Beach.tvp";
    struct Case {
        Answer answer;
        bool copied;
    };
    // No asks for another name, which the wizard takes from fileNames and keeps open. Cancel keeps
    // the wizard open too. Only Yes overwrites the file and copies the slides.
    for (const Case& c :
         {Case{Answer::No, false}, Case{Answer::Cancel, false}, Case{Answer::Yes, true}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Each round starts from the old file, an empty slide list and no recorded questions.
        WriteTextFile(existing, "old project");
        MainSlides().clear();
        prompts.asked.clear();
        bool stillOpen = false;
        RunWizard([&](ProjectWizard& wizard) {
            FillIn(wizard, "Beach");
            prompts.replies = {{c.answer, false}};
            prompts.fileNames = {Q(scratch / "projects/Other.tvp")};
            Button(wizard, "cmdFinish")->click();
            stillOpen = wizard.isVisible();
            if (stillOpen) {
                if (c.answer == Answer::No) {
                    EXPECT_EQ(wizard.NameBox()->text(), Q(scratch / "projects/Other.tvp"));
                }
                // done(Rejected) closes the wizard without the Cancel button and its question, so
                // RunWizard can return.
                wizard.done(QDialog::Rejected);
            }
        });
        ASSERT_FALSE(prompts.asked.empty());
        const Question& question = prompts.asked[0];
        EXPECT_EQ(question.text.toStdString(),
                  "File name '" + existing +
                      "' already exists. Do you want to overwrite the file?\r\nChoose No to "
                      "select a different file name.");
        EXPECT_EQ(question.icon, PromptIcon::Warning);
        EXPECT_EQ(question.preselected, Answer::No);
        EXPECT_EQ(stillOpen, !c.copied);
        EXPECT_EQ(MainSlides().size(), c.copied ? 3u : 0u);
        // The old file is left as it was unless Yes was answered.
        EXPECT_EQ(ReadTextFile(existing) == "old project", !c.copied);
    }
}

TEST_F(WizardTest, CancelAsksOnlyWhenFinishIsAllowedAndYesSavesAndEmptiesTheMainWindow) {
    // Nothing to finish: no question.
    RunWizard([&](ProjectWizard& wizard) { Button(wizard, "cmdCancel")->click(); });
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_TRUE(context->Document().saved);

    // Cancel keeps the wizard open, No closes without saving and Yes saves Kept.tvp. The main
    // window ends up with no slides and no file name in all three cases.
    for (Answer answer : {Answer::Cancel, Answer::No, Answer::Yes}) {
        SCOPED_TRACE(static_cast<int>(answer));
        prompts.asked.clear();
        bool stayed = false;
        RunWizard([&](ProjectWizard& wizard) {
            // A name and one slide make Finish allowed, which is when Cancel asks.
            wizard.NameBox()->setText("Kept");
            AddSlides(wizard, {"two.png"});
            prompts.replies = {{answer, false}};
            Button(wizard, "cmdCancel")->click();
            stayed = wizard.isVisible();
            if (stayed)
                wizard.done(QDialog::Rejected);
        });
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text,
                  "Do you want to save the project before exiting the wizard?");
        EXPECT_EQ(stayed, answer == Answer::Cancel);
        EXPECT_EQ(fs::exists(scratch / "projects/Kept.tvp"), answer == Answer::Yes);
        EXPECT_TRUE(MainSlides().empty());
        EXPECT_TRUE(context->Document().fileSavedName.empty());
    }
}

TEST_F(WizardTest, ItsPreviewMakesItsCopiesWhereTheMainPreviewDoes) {
    // A ".jpe" only the imaging component takes by its name: it is shown from a PNG copy in
    // the maker's temporary files.
    QImage scan(160, 100, QImage::Format_RGB32);
    scan.fill(Qt::darkBlue);
    // JPEG data written under a .jpe name.
    ASSERT_TRUE(scan.save(Q(scratch / "media/scan.jpe"), "JPG"));
    std::vector<std::string> copies;
    // Replaces the main preview's temporary-file maker with one that records each extension. A
    // copy made for the wizard's preview therefore shows up here.
    window->Preview()->SetTempFileMaker([&](const std::string& extension) {
        copies.push_back(extension);
        return scratch / ("copy" + std::to_string(copies.size()) + "." + extension);
    });
    RunWizard([&](ProjectWizard& wizard) {
        AddSlides(wizard, {"scan.jpe"});
        QTreeView* view = wizard.findChild<SlidePane*>()->View();
        view->setCurrentIndex(view->model()->index(0, 0));
        // Selecting the slide starts the preview; events run for up to 3000 ms until a copy is
        // asked for.
        tess::testing::RunEventsUntil([&] { return !copies.empty(); }, 3000);
        Button(wizard, "cmdCancel")->click();
    });
    // Exactly one copy, a PNG.
    EXPECT_EQ(copies, std::vector<std::string>{"png"});
}

TEST_F(WizardTest, TheOptionsButtonOpensTheOptionsDialogWhoseOptionsTheProjectKeeps) {
    // The options dialog is modal too, so its edit and OK are queued with a zero timer once it
    // opens.
    auto connection =
        QObject::connect(window.get(), &MainWindow::optionsOpened, [](OptionsDialog* dialog) {
            QTimer::singleShot(0, dialog, [dialog] {
                dialog->findChild<QLineEdit*>("txtName")->setText("Wizard Title");
                dialog->findChild<QPushButton*>("cmdOK")->click();
            });
        });
    RunWizard([&](ProjectWizard& wizard) {
        wizard.NameBox()->setText("Titled");
        wizard.findChild<QPushButton*>("cmdOptions")->click();
        AddSlides(wizard, {"one.png"});
        Button(wizard, "cmdFinish")->click();
    });
    QObject::disconnect(connection);
    EXPECT_EQ(context->Document().options.Name, "Wizard Title");
    // The saved project must carry the title typed into the options dialog.
    EXPECT_NE(ReadTextFile(scratch / "projects/Titled.tvp").find("Name:Wizard Title"),
              std::string::npos);
}

TEST_F(WizardTest, TheStartPagesWizardItemAndTheOptionsCommandOpenTheirWindows) {
    int wizards = 0;
    auto connection =
        QObject::connect(window.get(), &MainWindow::wizardOpened, [&](ProjectWizard* wizard) {
            ++wizards;
            // Each opened window is rejected from a queued call, so the modal loop returns at
            // once.
            QTimer::singleShot(0, wizard, &QDialog::reject);
        });
    int options = 0;
    auto optionsConnection =
        QObject::connect(window.get(), &MainWindow::optionsOpened, [&](OptionsDialog* dialog) {
            ++options;
            QTimer::singleShot(0, dialog, &QDialog::reject);
        });
    // The options command opens its dialog before returning, so the count is already 1.
    window->Commands().Action("tools.options")->trigger();
    EXPECT_EQ(options, 1);
    StartPage* start = window->StartPageDialog();
    start->Fill(StartPage::Form::NewProject);
    QListWidget* items = start->NewItems();
    const QList<QListWidgetItem*> found = items->findItems("Screensaver Wizard", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    items->setCurrentItem(found[0]);
    found[0]->setSelected(true);
    // Opening the wizard item must open the wizard once and report nothing.
    start->OpenSelection();
    QObject::disconnect(connection);
    QObject::disconnect(optionsConnection);
    EXPECT_TRUE(prompts.told.empty());
    EXPECT_EQ(wizards, 1);
}

}  // namespace
}  // namespace tess::maker
