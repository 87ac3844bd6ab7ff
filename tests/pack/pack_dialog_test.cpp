// The dialog "Self Extractor Generator", offscreen, with a stand-in stub block and recorded
// warning boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <vector>

#include "pack/pack_dialog.h"
#include "tests/support/scratch_folder.h"

namespace tess::pack {
namespace {

namespace fs = std::filesystem;

// The stub block the dialog is built with; the expected archive begins with these exact bytes.
const std::vector<unsigned char> kFakeStub(28672, 0x5A);

// Creates one QApplication on first call and keeps it for the whole process, since widgets need
// one; argc and argv are static because QApplication keeps referring to them after construction.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "pack_dialog_test";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

// Builds the dialog over the given folder, where its work file temp.bin appears, and replaces its
// warning boxes with a recorder that stores each as "title: text".
struct DialogFixture {
    explicit DialogFixture(const std::string& folder)
        : dialog(kFakeStub, QString::fromStdString(folder)) {
        dialog.SetWarn([this](const QString& title, const QString& text) {
            warnings.push_back((title + ": " + text).toStdString());
        });
    }
    template <typename Widget>
    Widget* Find(const char* name) {
        return dialog.findChild<Widget*>(name);
    }
    void Click(const char* name) { Find<QPushButton>(name)->click(); }

    PackDialog dialog;
    std::vector<std::string> warnings;
};

TEST(PackDialog, ExitLeavesNoWorkFileAndWritesNothing) {
    EnsureApplication();
    ScratchFolder scratch;
    WriteTextFile(scratch / "a.txt", "alpha");
    DialogFixture fixture(scratch.Path());
    std::string work = scratch / "temp.bin";
    ASSERT_EQ(fixture.dialog.WorkFilePath(), work);
    // Adding copies the file's bytes into the work file at once, which is what the next check
    // reads.
    fixture.dialog.AddFile(QString::fromStdString(scratch / "a.txt"));
    EXPECT_EQ(ReadTextFile(work), "alpha");

    // Exit rejects the dialog and removes the work file, leaving only a.txt in the folder.
    fixture.Click("cmdExit");
    EXPECT_EQ(fixture.dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(fs::exists(work));
    EXPECT_EQ(fs::directory_iterator(scratch.Path())->path().filename(), "a.txt");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);
}

TEST(PackDialog, CreateWithoutARunFileWarnsAndStays) {
    EnsureApplication();
    ScratchFolder scratch;
    WriteTextFile(scratch / "a.txt", "alpha");
    DialogFixture fixture(scratch.Path());
    fixture.dialog.AddFile(QString::fromStdString(scratch / "a.txt"));
    fixture.Find<QLineEdit>("txtOutput")->setText(QString::fromStdString(scratch / "out.exe"));
    // Without a chosen run file, Create only warns: no archive is written, and the work file stays
    // for another try.
    fixture.Click("cmdCreate");
    EXPECT_EQ(fixture.warnings,
              std::vector<std::string>{
                  "User Error: You have not selected which file you wish to execute. Please go "
                  "back and select one of the files in the list box before trying to create self "
                  "extractor"});
    EXPECT_FALSE(fs::exists(scratch / "out.exe"));
    EXPECT_TRUE(fs::exists(scratch / "temp.bin"));
}

TEST(PackDialog, CreateWritesTheFilesInTheOrderOfAddingAsTheyWereWhenAdded) {
    EnsureApplication();
    // Both folder texts end in one slash in the directory; with the temporary folder chosen, the
    // text is ignored and "~" is stored.
    const struct {
        bool useTemp;
        QString folderText;
        std::string folderLine;
    } cases[] = {
        {false, "/opt/target", "/opt/target/"},
        {false, "/opt/target/", "/opt/target/"},
        {true, "/ignored", "~"},
    };
    for (const auto& c : cases) {
        ScratchFolder scratch;
        WriteTextFile(scratch / "zeta.sh", "zeta");
        WriteTextFile(scratch / "alpha.txt", "alpha");
        DialogFixture fixture(scratch.Path());
        fixture.dialog.AddFile(QString::fromStdString(scratch / "zeta.sh"));
        fixture.dialog.AddFile(QString::fromStdString(scratch / "alpha.txt"));
        // Rewritten after adding, yet the archive must still carry "zeta", the bytes copied when
        // it was added.
        WriteTextFile(scratch / "zeta.sh", "changed after adding");

        // The list shows the names sorted; choosing one makes it the file to run.
        auto* list = fixture.Find<QListWidget>("lstFiles");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), "alpha.txt");
        // The list is sorted, so item 1 is zeta.sh, while the archive below keeps the order of
        // adding.
        list->item(1)->setSelected(true);
        EXPECT_EQ(fixture.dialog.RunName(), "zeta.sh");
        EXPECT_EQ(fixture.Find<QLabel>("lblRunFile")->text(),
                  "zeta.sh will be executed on extraction");

        fixture.Find<QCheckBox>("chkUseTemp")->setChecked(c.useTemp);
        // The folder field is disabled exactly when the temporary folder is chosen.
        EXPECT_EQ(fixture.Find<QLineEdit>("txtFolder")->isEnabled(), !c.useTemp);
        fixture.Find<QLineEdit>("txtFolder")->setText(c.folderText);
        fixture.Find<QLineEdit>("txtOutput")->setText(QString::fromStdString(scratch / "out.exe"));
        fixture.Click("cmdCreate");

        // The streamed message is built only when the check fails, when the list has an element,
        // so front always has one to return.
        EXPECT_TRUE(fixture.warnings.empty()) << fixture.warnings.front();
        EXPECT_EQ(fixture.dialog.result(), QDialog::Accepted);
        // A successful Create accepts the dialog and removes the work file.
        EXPECT_FALSE(fs::exists(scratch / "temp.bin"));
        EXPECT_EQ(ReadTextFile(scratch / "out.exe"),
                  std::string(kFakeStub.begin(), kFakeStub.end()) +
                      "zetaalpha[EXTRACTOR]\nzeta.sh\n" + c.folderLine +
                      "\nzeta.sh\n4\nalpha.txt\n5\n[END]\n");
    }
}

}  // namespace
}  // namespace tess::pack
