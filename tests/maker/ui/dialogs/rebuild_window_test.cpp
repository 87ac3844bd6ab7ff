// The Enterprise Project Builder: its list, its options and a run over two good projects and a
// damaged one.
#include "maker/ui/dialogs/builder/rebuild_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <filesystem>

#include "common/project_file.h"
#include "maker/saver_build/batch_command.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/window/project_commands.h"
#include "tests/maker/saver_build/build_fixture.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/offscreen_app.h"

namespace tess::maker {
namespace {

namespace fs = std::filesystem;
using tess::ScratchFolder;
using testing::ScriptedPrompts;

// Each test gets a fresh window wired like the real one: the ProjectContext sits on an in-memory
// settings store and a scratch folder, and one ScriptedPrompts object goes to both ProjectCommands
// and the RebuildWindow, so a test scripts answers in it and reads back what either of them asked
// or told.
class RebuildWindowTest : public ::testing::Test {
  protected:
    // OffscreenApp runs before any widget is built, and the context is made before ProjectCommands
    // and the window because both take it by reference.
    void SetUp() override {
        tess::testing::OffscreenApp();
        context = std::make_unique<ProjectContext>(*store, scratch.Path());
        projects = std::make_unique<ProjectCommands>(*context, prompts, nullptr, nullptr);
        BuildServices services;
        // During a build, resource lookups go to FakeResources instead of real files.
        services.findResource = tess::testing::FakeResources();
        window =
            std::make_unique<RebuildWindow>(RebuildSetup{*context, prompts, *projects, services});
        window->show();
    }

    // Writes a minimal project and returns its path. For "First" it creates <scratch>/First, saves
    // a document with one slide that points at a 400-byte First.jpg in the scratch root, and
    // returns <scratch>/First/First.tvp; the build is expected to write First.scr beside that
    // file.
    std::string SaveProject(const std::string& name) {
        fs::create_directories(scratch / name);
        const std::string folder = scratch / name;
        ProjectDocument document;
        document.project.slides = {
            tess::testing::Slide("1", scratch.Path(), name + ".jpg",
                                 tess::testing::WriteMedia(scratch, name + ".jpg", 400))};
        ProjectFileEnv env = context->FileEnv();
        SaveFile(folder + "/" + name + ".tvp", document, env);
        return folder + "/" + name + ".tvp";
    }

    // findChild returns null when no child has that object name, so a renamed control crashes the
    // test here instead of failing an assertion.
    QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(name); }
    QString Status() { return window->findChild<QLabel*>("lblStatus")->text(); }

    // Members are destroyed in reverse order, so the window goes before the commands and context
    // it refers to, and those go before the store and prompts they use.
    ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ScriptedPrompts prompts;
    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<ProjectCommands> projects;
    std::unique_ptr<RebuildWindow> window;
};

TEST_F(RebuildWindowTest, ListAndOptions) {
    EXPECT_EQ(window->objectName(), "frmRebuild");
    EXPECT_EQ(Status(), "0 projetc(s)");
    // Create and Remove stay disabled until the list holds a project.
    EXPECT_FALSE(Button("cmdCreate")->isEnabled());
    EXPECT_FALSE(Button("cmdRemove")->isEnabled());
    EXPECT_TRUE(window->findChild<QRadioButton*>("optScreensaver")->isChecked());
    EXPECT_TRUE(window->findChild<QCheckBox*>("chkOverwrite")->isChecked());
    EXPECT_TRUE(window->findChild<QCheckBox*>("chkIncludeFlash")->isChecked());
    EXPECT_TRUE(window->findChild<QCheckBox*>("chkContinueAnyway")->isHidden());

    // chosenFiles holds one answer per open dialog; this single answer returns two paths, one of
    // them with an upper-case extension.
    prompts.chosenFiles = {{"/a/One.tvp", "/b/Two.TVP"}};
    Button("cmdAdd")->click();
    ASSERT_EQ(prompts.openRequests.size(), 1u);
    EXPECT_EQ(prompts.openRequests[0].title,
              "Tessavue - Select one or more Screensaver projects to build");
    EXPECT_EQ(prompts.openRequests[0].filter, "Screensaver Project (*.tvp)");
    EXPECT_TRUE(prompts.openRequests[0].multiple);
    auto* list = window->findChild<QTreeWidget*>("lstProjects");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Each row shows the file name without its extension in column 0 and its folder in column 1.
    EXPECT_EQ(list->topLevelItem(1)->text(0), "Two");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "/b");
    EXPECT_EQ(Status(), "2 projetc(s)");
    EXPECT_TRUE(Button("cmdCreate")->isEnabled());

    list->topLevelItem(0)->setSelected(true);
    Button("cmdRemove")->click();
    // Only the second entry is left, and the chosen "/b/Two.TVP" comes back from Projects() with
    // its extension in lower case.
    EXPECT_EQ(window->Projects(), QStringList{"/b/Two.tvp"});
    EXPECT_EQ(Status(), "1 projetc(s)");
}

TEST_F(RebuildWindowTest, BuildsEveryProjectAndListsTheFailures) {
    const std::string good1 = SaveProject("First");
    const std::string good2 = SaveProject("Second");
    fs::create_directories(scratch / "Broken");
    // The file holds plain text, so loading it fails even though its name looks like a project.
    const std::string damaged = scratch / "Broken/Broken.tvp";
    tess::WriteTextFile(damaged, "not a project at all\r\n");
    // The damaged project sits between the good ones, so Second being built shows that one failure
    // does not stop the run.
    window->AddProjects({QString::fromStdString(good1), QString::fromStdString(damaged),
                         QString::fromStdString(good2)});
    Button("cmdCreate")->click();

    EXPECT_TRUE(fs::exists(scratch / "First/First.scr"));
    EXPECT_TRUE(fs::exists(scratch / "Second/Second.scr"));
    EXPECT_FALSE(fs::exists(scratch / "Broken/Broken.scr"));
    ASSERT_EQ(prompts.told.size(), 1u);
    const QString report = prompts.told[0];
    EXPECT_TRUE(
        report.startsWith("Errors occured while creating the Screensaver(s).\r\n\r\nBroken - "))
        << report.toStdString();
    EXPECT_FALSE(report.contains("First"));
    // The bar counts each project it attempted, the failed one included, which gives 3 of 3.
    EXPECT_EQ(window->findChild<QProgressBar*>("prgOverall")->value(), 3);
    EXPECT_EQ(Status(), "3 projetc(s)");

    // Without the damaged one: "Done.", and the files are replaced without a question.
    window->findChild<QTreeWidget*>("lstProjects")->topLevelItem(1)->setSelected(true);
    // Row 1 is the damaged project, because the list keeps the order AddProjects gave it.
    Button("cmdRemove")->click();
    Button("cmdCreate")->click();
    // told keeps earlier messages, so this run's single message is at index 1.
    ASSERT_EQ(prompts.told.size(), 2u);
    EXPECT_EQ(prompts.told[1], "Done.");
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(RebuildWindowTest, AsksAboutTheOpenProjectsChangesFirst) {
    const std::string good = SaveProject("First");
    window->AddProjects({QString::fromStdString(good)});
    // Going through context->Apply marks the open document as changed, and that is what makes the
    // build ask to save first.
    context->Apply(InsertRowsStep(context->Document().project.songs, ProjectList::Songs, 0,
                                  {tess::testing::Song("1", "/x", "a.mp3")}, "Add Songs"));
    // Cancel at that question ends the whole run: no screensaver is written and no report is
    // shown.
    prompts.replies = {{Answer::Cancel, false}};
    Button("cmdCreate")->click();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Do you want to save changes to the project?");
    EXPECT_FALSE(fs::exists(scratch / "First/First.scr"));
    EXPECT_TRUE(prompts.told.empty());
}

}  // namespace
}  // namespace tess::maker
