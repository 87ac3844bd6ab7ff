// Adding files to the maker's lists: the open dialog's result, drops from a file manager with
// each answer of the unsupported-format question, blank slides, undo of each add, and the size
// estimate in the status bar.
#include <gtest/gtest.h>

#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMimeDatabase>
#include <QTreeView>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "common/maker_settings.h"
#include "common/project_file.h"
#include "common/records.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/window/file_facts.h"
#include "maker/ui/window/main_window.h"
#include "maker/ui/window/music_pane.h"
#include "maker/ui/window/slide_pane.h"
#include "maker/ui/window/status_panels.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scratch_folder.h"

namespace tess::maker {
namespace {

using tess::ScratchFolder;
using testing::ScriptedPrompts;

// Each test gets a shown main window over an in-memory settings store and a scratch folder. The
// lists are read straight from the context's document, so assertions check the stored records
// rather than the view.
class ListPaneFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tess::testing::OffscreenApp();
        store = MakeMemorySettingsStore();
        context = std::make_unique<ProjectContext>(*store, scratch.Path());
        window = std::make_unique<MainWindow>(*context, prompts, DesktopServices{});
        window->show();
        // Lets the events queued by show() run before a test reads the window or acts on it.
        QCoreApplication::processEvents();
    }
    // A file of `bytes` bytes; its content is not what its name says, which adding never reads.
    QString File(const std::string& name, std::size_t bytes) {
        std::filesystem::create_directories(std::filesystem::path(scratch / name).parent_path());
        // Binary mode and one repeated character make the file exactly `bytes` long, which the
        // size fields and the size panel assertions rely on.
        std::ofstream(scratch / name, std::ios::binary) << std::string(bytes, 'x');
        return QString::fromStdString(scratch / name);
    }
    QAction* A(const QString& key) { return window->Commands().Action(key); }
    std::vector<Record>& Slides() { return context->Document().project.slides; }
    std::vector<Record>& Songs() { return context->Document().project.songs; }
    QString SizePanel() { return window->Status()->PanelText(2); }
    // Builds the payload of a file drop, one local-file URL per path. A caller may dereference the
    // returned temporary, which lives until the end of that full expression.
    std::unique_ptr<QMimeData> Drop(const QStringList& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        return data;
    }

    ScratchFolder scratch;
    std::unique_ptr<SettingsStore> store;
    ScriptedPrompts prompts;
    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ListPaneFilesTest, TheDialogsChoiceBecomesOneUndoableAddWithEveryFileField) {
    const std::string slideFolder = scratch / "start";
    std::filesystem::create_directories(slideFolder);
    // Sets the saved Slides folder, which the first add dialog must open in.
    store->Write(kMakerSettingsApp, kDefaultOptionsSection, "Slides", slideFolder);
    const QStringList files = {File("pics/b c;d.jpg", 1000), File("pics/two.png", 2000),
                               File("pics/notes", 100)};
    EXPECT_EQ(SizePanel(), "SCR Size: 264 KB           [Package: 1.25 MB]");
    // One scripted answer with three files: a name with a space and a semicolon, a PNG, and a name
    // with no extension.
    prompts.chosenFiles.push_back(files);
    A("slides.addfile")->trigger();

    ASSERT_EQ(prompts.openRequests.size(), 1u);
    const auto& request = prompts.openRequests[0];
    EXPECT_EQ(request.title, "Tessavue - Select one or more files to be added to your Screensaver");
    EXPECT_EQ(request.folder, QString::fromStdString(slideFolder));
    EXPECT_TRUE(request.multiple);
    EXPECT_TRUE(request.filter.startsWith("All files (*);;All supported files (*.bmp *.jpg"));
    EXPECT_TRUE(request.selectedFilter.startsWith("All supported files (*.bmp"));

    ASSERT_EQ(Slides().size(), 3u);
    const QFileInfo first(files[0]);
    const Record& jpeg = Slides()[0];
    EXPECT_EQ(jpeg[kSlideNumber], "1");
    // The name keeps its space and semicolon, and the folder is the file's parent directory.
    EXPECT_EQ(jpeg[kSlideName], "b c;d.jpg");
    EXPECT_EQ(jpeg[kSlideFolder], scratch / "pics");
    // Below 1 KB the size text is in bytes, while 2000 bytes shows as "2 KB"; kSlideSizeValue
    // keeps the exact byte count.
    EXPECT_EQ(jpeg[kSlideSize], "1000 Bytes");
    EXPECT_EQ(jpeg[kSlideSizeValue], "1000");
    EXPECT_EQ(jpeg[kSlideModified], ModifiedText(first.lastModified()));
    // The type text is the MIME database's description for the extension, not a name built from
    // the extension.
    EXPECT_EQ(QString::fromStdString(jpeg[kSlideType]),
              QMimeDatabase().mimeTypeForFile(first, QMimeDatabase::MatchExtension).comment());
    EXPECT_NE(jpeg[kSlideType], "JPG file");
    EXPECT_EQ(Slides()[1][kSlideNumber], "2");
    EXPECT_EQ(Slides()[1][kSlideSize], "2 KB");
    EXPECT_EQ(Slides()[2][kSlideNumber], "3");
    // A file whose type can't be told from its name is still added through the dialog, with its
    // type shown as unknown.
    EXPECT_EQ(Slides()[2][kSlideType], "Unknown file format");
    EXPECT_FALSE(context->Document().saved);
    // 3100 bytes of media.
    EXPECT_EQ(SizePanel(), "SCR Size: 267 KB           [Package: 1.25 MB]");

    // All three files came in as one step, so a single undo empties the list and puts the estimate
    // back at 264 KB.
    context->History().Undo();
    EXPECT_TRUE(Slides().empty());
    EXPECT_EQ(SizePanel(), "SCR Size: 264 KB           [Package: 1.25 MB]");
    context->History().Redo();
    EXPECT_EQ(Slides().size(), 3u);

    // The next dialog starts where the files came from; cancelling it adds nothing.
    A("slides.addfile")->trigger();
    ASSERT_EQ(prompts.openRequests.size(), 2u);
    // The undo after this still empties the list, which shows the cancelled dialog left no undo
    // step of its own.
    EXPECT_EQ(prompts.openRequests[1].folder, QString::fromStdString(scratch / "pics"));
    EXPECT_EQ(Slides().size(), 3u);
    context->History().Undo();
    EXPECT_TRUE(Slides().empty());
}

TEST_F(ListPaneFilesTest, MusicUsesItsOwnFilterAndAVanishedFileIsNotAdded) {
    const QString song = File("songs/one.mp3", 4000);
    prompts.chosenFiles.push_back({song, QString::fromStdString(scratch / "songs/gone.mp3")});
    A("music.addmusic")->trigger();
    ASSERT_EQ(prompts.openRequests.size(), 1u);
    // No music folder is saved here, so the dialog opens in the folder the context was built with.
    EXPECT_EQ(prompts.openRequests[0].folder, QString::fromStdString(scratch.Path()));
    EXPECT_EQ(prompts.openRequests[0].filter,
              "Music File (*.snd *.aifc *.aiff *.mid *.rmi *.midi *.wm *.wav *.mp3 *.wma *.mp2 "
              "*.aif *.au)");
    ASSERT_EQ(Songs().size(), 1u);
    // A song record carries the song field count, not the slide one.
    EXPECT_EQ(Songs()[0].size(), static_cast<std::size_t>(kSongFieldCount));
    EXPECT_EQ(Songs()[0][kSongName], "one.mp3");
    EXPECT_EQ(Songs()[0][kSongSizeValue], "4000");
    // gone.mp3 was never written, so it is skipped and named in one message while one.mp3 is still
    // added.
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_TRUE(prompts.told[0].contains("gone.mp3"));
}

TEST_F(ListPaneFilesTest, LocateRepointsTheCurrentRowAndKeepsItsProperties) {
    prompts.chosenFiles.push_back({File("a.jpg", 10)});
    A("slides.addfile")->trigger();
    // This property is set by hand to show that locating a file changes only the file fields.
    Slides()[0][kSlideFontSize] = "12";
    window->Slides()->View()->setCurrentIndex(window->Slides()->View()->model()->index(0, 0));
    prompts.chosenFiles.push_back({File("moved/b.png", 3000)});
    // AddFiles(true) locates instead of adding: it opens a single-file dialog, and the choice
    // repoints the current row in place.
    window->Slides()->AddFiles(true);
    ASSERT_EQ(prompts.openRequests.size(), 2u);
    EXPECT_EQ(prompts.openRequests[1].title, "Tessavue - Locate File");
    EXPECT_FALSE(prompts.openRequests[1].multiple);
    ASSERT_EQ(Slides().size(), 1u);
    EXPECT_EQ(Slides()[0][kSlideName], "b.png");
    EXPECT_EQ(Slides()[0][kSlideFolder], scratch / "moved");
    EXPECT_EQ(Slides()[0][kSlideSizeValue], "3000");
    EXPECT_EQ(Slides()[0][kSlideFontSize], "12");
    // Locating is one undo step, and undoing it brings back the old file.
    context->History().Undo();
    EXPECT_EQ(Slides()[0][kSlideName], "a.jpg");
}

TEST_F(ListPaneFilesTest, DroppedUnsupportedFilesAreAskedAboutWithEachAnswer) {
    const QStringList files = {File("d/good.jpg", 10), File("d/odd1.xyz", 20),
                               File("d/odd2.xyz", 30)};
    // Each case scripts the replies to the unsupported-format question. The bool in a reply is the
    // check box that applies the answer to the rest, which is why the "for all" cases are asked
    // only once.
    struct Case {
        const char* what;
        std::vector<Reply> replies;
        std::vector<std::string> added;
        std::size_t asked;
    } cases[] = {
        {"yes for all", {{Answer::Yes, true}}, {"good.jpg", "odd1.xyz", "odd2.xyz"}, 1},
        {"no for all", {{Answer::No, true}}, {"good.jpg"}, 1},
        {"no then yes", {{Answer::No, false}, {Answer::Yes, false}}, {"good.jpg", "odd2.xyz"}, 2},
        {"cancel", {{Answer::Cancel, false}}, {}, 1},
    };
    // good.jpg, odd1.xyz and odd2.xyz are dropped, and only the .xyz files raise the question. So
    // "no then yes" skips odd1 and adds odd2, and Cancel adds nothing, not even good.jpg.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The records are cleared directly, so NotifyReplaced is needed for the views to follow.
        // Because the cancel case expects no undo name, the adds from earlier cases are no longer
        // offered for undo.
        Slides().clear();
        context->NotifyReplaced();
        prompts.asked.clear();
        prompts.replies.assign(c.replies.begin(), c.replies.end());
        window->Slides()->DropFiles(*Drop(files));
        ASSERT_EQ(prompts.asked.size(), c.asked);
        // The first question names odd1.xyz by its full path and offers Cancel and the check box,
        // since two unsupported files are in the drop.
        const Question& question = prompts.asked[0];
        EXPECT_EQ(question.text, "File '" + files[1] +
                                     "' is an unsupported format. Do you want to add it anyway?");
        EXPECT_TRUE(question.withCancel);
        EXPECT_TRUE(question.dontShowAgainBox);
        EXPECT_EQ(question.checkBoxText,
                  "If more files are like this, then apply the same setting without asking.");
        std::vector<std::string> names;
        for (const Record& slide : Slides())
            names.push_back(slide[kSlideName]);
        EXPECT_EQ(names, c.added);
        EXPECT_EQ(context->History().UndoName(), c.added.empty() ? "" : "Add Slides");
    }

    // One file alone: no check box; the music list has its own text for it.
    prompts.asked.clear();
    prompts.replies = {{Answer::No, false}};
    // With only one unsupported file the question has no check box, and No adds nothing.
    window->Music()->DropFiles(*Drop({files[1]}));
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_FALSE(prompts.asked[0].dontShowAgainBox);
    prompts.replies = {{Answer::Yes, true}};
    window->Music()->DropFiles(*Drop({files[1], files[2]}));
    EXPECT_EQ(prompts.asked.back().checkBoxText,
              "If more files are like this, apply the same setting without asking again.");
    // Yes with the box ticked adds both .xyz files to the music list.
    EXPECT_EQ(Songs().size(), 2u);
}

TEST_F(ListPaneFilesTest, ADropOnTheViewAddsLocalFilesAndRefusesFoldersAndRemoteAddresses) {
    const QString picture = File("e/p.png", 50);
    const QString song = File("e/s.mp3", 60);
    QWidget* viewport = window->Slides()->View()->viewport();
    auto data = Drop({picture, song});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    // A drag that carries local file URLs is accepted on enter.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    prompts.replies = {{Answer::No, false}};  // the mp3 is not a slide type
    QCoreApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(prompts.asked.size(), 1u);
    ASSERT_EQ(Slides().size(), 1u);
    EXPECT_EQ(Slides()[0][kSlideType], "PNG file");

    // Each of these payloads is refused as a whole with one message: a folder on its own, and a
    // local picture mixed with a remote URL, where even the local file is left out.
    for (const QList<QUrl>& urls :
         {QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(scratch / "e"))},
          QList<QUrl>{QUrl::fromLocalFile(picture), QUrl("https://example.com/a.png")}}) {
        prompts.told.clear();
        QMimeData refused;
        refused.setUrls(urls);
        window->Slides()->DropFiles(refused);
        ASSERT_EQ(prompts.told.size(), 1u);
        EXPECT_EQ(prompts.told[0], "Could not complete operation, the data is unrecognized.");
        EXPECT_EQ(Slides().size(), 1u);
    }
}

TEST_F(ListPaneFilesTest, AwkwardNamesSurviveASaveAndANameThatCannotBeReadIsLeftOut) {
    const std::vector<std::string> names = {"with space.png", "semi;colon.png", "quote\"s'.png",
                                            std::string(251, 'a') + ".png",
                                            "\u00fcn\u00efc\u00f8d\u00e9.png"};
    QStringList paths;
    for (const std::string& name : names)
        paths << File("n/" + name, 20);
    // A name that is not UTF-8 (made on another system) cannot be named in a project.
    std::ofstream(scratch / "n/bad\xff.png") << "x";
    // QFile::decodeName turns the raw bytes into a QString the same way Qt decodes local file
    // names.
    paths << QFile::decodeName(QByteArray::fromStdString(scratch / "n/bad\xff.png"));
    window->Slides()->DropFiles(*Drop(paths));
    // The five readable names are added, and the unreadable one is reported in a single message.
    ASSERT_EQ(Slides().size(), names.size());
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_TRUE(prompts.told[0].startsWith("These files could not be opened and were not added"));

    const std::string project = scratch / "awkward.tvp";
    // Saving and loading back must return every awkward name and its folder unchanged.
    SaveFile(project, context->Document(), context->FileEnv());
    ProjectDocument reopened;
    LoadFile(project, reopened, context->FileEnv());
    ASSERT_EQ(reopened.project.slides.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(reopened.project.slides[i][kSlideName], names[i]);
        EXPECT_EQ(reopened.project.slides[i][kSlideFolder], scratch / "n");
    }
}

TEST_F(ListPaneFilesTest, TenThousandDroppedFilesAreOneStep) {
    QStringList paths;
    // These are 10000 one-byte .jpg files, all of a supported type, so the drop asks nothing.
    for (int i = 0; i < 10000; ++i)
        paths << File("many/" + std::to_string(i) + ".jpg", 1);
    window->Slides()->DropFiles(*Drop(paths));
    ASSERT_EQ(Slides().size(), 10000u);
    EXPECT_EQ(Slides()[9999][kSlideNumber], "10000");
    EXPECT_TRUE(prompts.asked.empty());
    // The Edit menu's undo removes all 10000 rows at once, so the whole drop was a single step.
    A("edit.undo")->trigger();
    EXPECT_TRUE(Slides().empty());
}

TEST_F(ListPaneFilesTest, AddBlankAppendsTheBlankSlideAsOneStep) {
    prompts.chosenFiles.push_back({File("a.jpg", 10)});
    A("slides.addfile")->trigger();
    // The blank slide is appended after the file's slide, numbered 2, and given a modified time.
    A("slides.addblank")->trigger();
    ASSERT_EQ(Slides().size(), 2u);
    EXPECT_EQ(Slides()[1][kSlideNumber], "2");
    EXPECT_EQ(Slides()[1][kSlideName], "Blank");
    EXPECT_EQ(Slides()[1][kSlideType], "Tessavue Blank");
    EXPECT_FALSE(Slides()[1][kSlideModified].empty());
    EXPECT_EQ(context->History().UndoName(), "Add Blank");
    context->History().Undo();
    // Undo takes back only the blank slide and leaves the file's slide.
    EXPECT_EQ(Slides().size(), 1u);
}

TEST_F(ListPaneFilesTest, RemoveAsksThenRenumbersAsOneStepAndMovesStopAtTheEnds) {
    QStringList files;
    for (int i = 1; i <= 5; ++i)
        files << File("r/" + std::to_string(i) + ".png", 10);
    window->Slides()->AddPaths(files, false);
    QTreeView* view = window->Slides()->View();
    auto* model = view->model();
    view->setCurrentIndex(model->index(0, 0));
    // Moving the first row up, or the last row down, changes nothing and only shows a message.
    A("slides.moveup")->trigger();
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_EQ(prompts.told[0], "Reached top of the list.");
    view->setCurrentIndex(model->index(4, 0));
    A("slides.movedown")->trigger();
    EXPECT_EQ(prompts.told.back(), "Reached bottom of the list.");
    // Moving changes positions but not numbers: 5.png now sits at row 3 and is still numbered 5,
    // which the undo at the end confirms.
    A("slides.moveup")->trigger();  // 1 2 3 5 4
    EXPECT_EQ(Slides()[3][kSlideName], "5.png");

    // Clearing first takes the current row out of the selection, so only rows 1 and 2 (2.png and
    // 3.png) are removed.
    view->selectionModel()->clearSelection();
    for (int row : {1, 2}) {
        view->selectionModel()->select(model->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Answering No at the confirmation keeps all five rows.
    prompts.replies = {{Answer::No, false}};
    A("slides.remove")->trigger();
    EXPECT_EQ(Slides().size(), 5u);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text,
              "You are about to delete 2 record(s).\r\n\r\n"
              "Are you sure you want to delete these records?");
    prompts.replies = {{Answer::Yes, false}};
    A("slides.remove")->trigger();
    std::vector<std::string> shown;
    for (const Record& slide : Slides())
        shown.push_back(slide[kSlideNumber] + ":" + slide[kSlideName]);
    // 2 and 3 went; 5 and 4 keep their places and their play order, with the gaps closed.
    EXPECT_EQ(shown, (std::vector<std::string>{"1:1.png", "3:5.png", "2:4.png"}));
    EXPECT_EQ(context->History().UndoName(), "Remove Slides");
    context->History().Undo();
    EXPECT_EQ(Slides().size(), 5u);
    // Undo brings back all five rows, and 5.png gets its original number again.
    EXPECT_EQ(Slides()[3][kSlideNumber], "5");
}

}  // namespace
}  // namespace tess::maker
