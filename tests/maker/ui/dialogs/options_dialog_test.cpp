// The options dialog: every page bound both ways to the project's options and the maker's
// settings, OK / Apply / Cancel, the undo step, the logo preview with bad and huge pictures,
// the default folders and their checks.
#include "maker/ui/dialogs/options/options_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "common/maker_settings.h"
#include "common/project_file.h"
#include "maker/ui/dialogs/options/contact_page.h"
#include "maker/ui/dialogs/options/folders_page.h"
#include "maker/ui/dialogs/options/logo_page.h"
#include "maker/ui/dialogs/options/switch_pages.h"
#include "maker/ui/models/project_context.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scratch_folder.h"

namespace tess::maker {
namespace {

namespace fs = std::filesystem;
using tess::ScratchFolder;
using testing::ScriptedPrompts;

// Converts the std::string paths built with scratch / "..." for Qt widgets.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Standard CRC-32 as PNG chunks use it: reflected polynomial 0xEDB88320, start and final XOR all
// ones, computed bit by bit. 0u - (crc & 1u) is all ones when the low bit is set and zero
// otherwise, so the polynomial is XORed in only on a set bit.
std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// Four bytes, most significant first, as PNG stores chunk lengths and picture sizes.
std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A PNG signature and header that claim a picture of `width` x `height`, with no pixels.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    // Chunk type plus its 13-byte payload: width, height and five more bytes. The CRC is taken
    // over this type-and-payload string and not over the length.
    const std::string chunk =
        "IHDR" + BigEndian(width) + BigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    // Signature, length 13, chunk and CRC, with no data or end chunk. The file claims its size in
    // a valid header but holds no pixels.
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + chunk + BigEndian(Crc32(chunk));
}

// Gives each test an in-memory settings store, a project context rooted in a scratch folder,
// scripted prompts, three real default folders and a reload counter.
class OptionsDialogTest : public ::testing::Test {
  protected:
    // OffscreenApp comes first so that widgets can be created in the test.
    void SetUp() override {
        tess::testing::OffscreenApp();
        context = std::make_unique<ProjectContext>(*store, scratch.Path());
        fs::create_directories(scratch / "projects");
        fs::create_directories(scratch / "slides");
        fs::create_directories(scratch / "music");
        // The three default folders in the order projects, slides, music. The dialog reads and
        // writes them only through the getter and setter pairs set up in Open.
        folders = {Q(scratch / "projects"), Q(scratch / "slides"), Q(scratch / "music")};
    }

    // The reload callback counts how often the dialog asks for components to be reloaded.
    // UserFolders gives the bases that the reset button builds from; its second entry is empty.
    std::unique_ptr<OptionsDialog> Open() {
        OptionsSetup setup{*context,
                           prompts,
                           {},
                           [this] { ++reloads; },
                           UserFolders{scratch / "Docs", "", scratch / "Tunes"}};
        // i is captured by value so each pair stays bound to its own slot. What the dialog sets is
        // seen in folders, and what a test puts there is what the dialog reads.
        for (std::size_t i = 0; i < 3; ++i) {
            setup.folders[i] = {[this, i] { return folders[i]; },
                                [this, i](const QString& folder) { folders[i] = folder; }};
        }
        auto dialog = std::make_unique<OptionsDialog>(std::move(setup));
        // Shown so that isVisible tells whether OK, Apply or Escape closed it.
        dialog->show();
        return dialog;
    }
    // Reads back what Apply or OK stored in the maker settings.
    std::string Setting(const std::string& section, const std::string& key) {
        return store->Read(kMakerSettingsApp, section, key);
    }
    ProjectOptions& Options() { return context->Document().options; }

    ScratchFolder scratch;
    // Declared before context, so it is built earlier and destroyed later than the context made
    // from it.
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    ScriptedPrompts prompts;
    std::unique_ptr<ProjectContext> context;
    std::array<QString, 3> folders;
    int reloads = 0;
};

TEST_F(OptionsDialogTest, ThePagesShowTheProjectsOwnOptionsAndWriteThemBack) {
    Options().OptionsOwner = "/p/show.tvp";
    Options().Name = "Title";
    Options().BusinessName = "Org";
    Options().WebSite = "https://example.org";
    Options().Email = "me@example.org";
    Options().Phone = "555";
    // Stored with CRLF breaks. The dialog shows them as "\n" and writes "\r\n" back.
    Options().Address = "Street 1\r\nTown";
    Options().AdditionalInfo = "More";
    Options().ShuffleSlides = 1;
    Options().AllowScrollingMusic = 1;
    // Stored "1" shows component box 2 unticked. Ticking it later writes "0" and sets
    // LoadMediaPlayer.
    store->Write(kMakerSettingsApp, kMainWindowSection, "LoadControls2", "1");
    // The stored "256" shows warning box 3 ticked. Unticking it writes "0", and ticking box 0
    // writes "256" under DontDisplayFailedControls.
    store->Write(kMakerSettingsApp, kMainWindowSection, "DontDisplayStartPage", "256");
    auto dialog = Open();
    EXPECT_EQ(dialog->objectName(), "frmOptions");
    EXPECT_EQ(dialog->windowTitle(), "Options");
    ContactPage* contact = dialog->Contact();
    EXPECT_EQ(contact->Title()->text(), "Title");
    EXPECT_EQ(contact->findChild<QLineEdit*>("txtWebSite")->text(), "https://example.org");
    EXPECT_EQ(contact->Address()->toPlainText(), "Street 1\nTown");
    EXPECT_TRUE(dialog->SaverOptions()->ShuffleSlides()->isChecked());
    EXPECT_FALSE(dialog->SaverOptions()->ShuffleMusic()->isChecked());
    // Shown ticked from the project's value but disabled, so the user cannot change it here.
    EXPECT_TRUE(dialog->findChild<QCheckBox*>("chkAllowScrollingMusic")->isChecked());
    EXPECT_FALSE(dialog->findChild<QCheckBox*>("chkAllowScrollingMusic")->isEnabled());
    ComponentsPage* components = dialog->Components();
    // Box 0 is ticked but locked, and boxes 3 to 5 are locked and unticked whatever is stored.
    EXPECT_TRUE(components->Box(0)->isChecked());
    EXPECT_FALSE(components->Box(0)->isEnabled());
    EXPECT_TRUE(components->Box(1)->isChecked());
    EXPECT_FALSE(components->Box(2)->isChecked());
    for (int i : {3, 4, 5}) {
        EXPECT_FALSE(components->Box(i)->isEnabled());
        EXPECT_FALSE(components->Box(i)->isChecked());
    }
    EXPECT_TRUE(dialog->Warnings()->Box(3)->isChecked());
    EXPECT_FALSE(dialog->Warnings()->Box(0)->isChecked());
    EXPECT_EQ(dialog->Folders()->Box(1)->text(), folders[1]);
    // OutputBox(2) is expected to show folders[0], the projects folder.
    EXPECT_EQ(dialog->Folders()->OutputBox(2)->text(), folders[0]);

    contact->Title()->setText("New title");
    contact->Address()->setPlainText("A\nB\nC");
    dialog->SaverOptions()->ShuffleMusic()->setChecked(true);
    components->Box(2)->setChecked(true);
    dialog->Warnings()->Box(0)->setChecked(true);
    dialog->Warnings()->Box(3)->setChecked(false);
    // Apply writes the pages into the project's options, the default-options section and the
    // main-window section, then reloads components because a component box changed.
    dialog->ApplyButton()->click();
    EXPECT_TRUE(dialog->isVisible());  // Apply keeps the dialog open
    EXPECT_EQ(Options().Name, "New title");
    EXPECT_EQ(Options().Address, "A\r\nB\r\nC");
    EXPECT_EQ(Options().ShuffleMusic, 1);
    EXPECT_TRUE(Options().LoadMediaPlayer);
    // An owner that is already set is kept as is.
    EXPECT_EQ(Options().OptionsOwner, "/p/show.tvp");
    // Applying marks the document as changed.
    EXPECT_FALSE(context->Document().saved);
    EXPECT_EQ(Setting(kDefaultOptionsSection, "Name"), "New title");
    EXPECT_EQ(Setting(kDefaultOptionsSection, "Address"), "A\r\nB\r\nC");
    EXPECT_EQ(Setting(kDefaultOptionsSection, "ShuffleMusic"), "1");
    EXPECT_EQ(Setting(kMainWindowSection, "DontDisplayFailedControls"), "256");
    EXPECT_EQ(Setting(kMainWindowSection, "DontDisplayStartPage"), "0");
    EXPECT_EQ(Setting(kMainWindowSection, "LoadControls2"), "0");
    // LoadControls0 is written as "0" even though box 0 was never touched.
    EXPECT_EQ(Setting(kMainWindowSection, "LoadControls0"), "0");
    EXPECT_EQ(reloads, 1);

    // One undo step takes the whole change back.
    EXPECT_EQ(context->History().UndoName(), "Options");
    // A single Undo restores both name and address, and leaves nothing more to undo.
    context->History().Undo();
    EXPECT_EQ(Options().Name, "Title");
    EXPECT_EQ(Options().Address, "Street 1\r\nTown");
    EXPECT_FALSE(context->History().CanUndo());

    // Applying again with nothing changed in the components does not reload them.
    dialog->ApplyButton()->click();
    EXPECT_EQ(reloads, 1);
}

// A project with empty options opens with the stored defaults. OK gives it its own options, marked
// with the owner "unknown".
TEST_F(OptionsDialogTest, ANewProjectShowsTheStoredDefaultsAndOkGivesItOwnOptions) {
    store->Write(kMakerSettingsApp, kDefaultOptionsSection, "Name", "Default title");
    store->Write(kMakerSettingsApp, kDefaultOptionsSection, "ShuffleSlides", "1");
    // A logo path that does not exist, so the page shows the path without a preview.
    store->Write(kMakerSettingsApp, kDefaultOptionsSection, "Logo", scratch / "missing.png");
    auto dialog = Open();
    EXPECT_EQ(dialog->Contact()->Title()->text(), "Default title");
    EXPECT_TRUE(dialog->SaverOptions()->ShuffleSlides()->isChecked());
    EXPECT_EQ(dialog->Logo()->PathBox()->text(), Q(scratch / "missing.png"));
    // A missing logo is not previewed at opening.
    EXPECT_FALSE(dialog->Logo()->Preview()->isVisible());
    // Unticking RealPlayer stores "1" and reloads the components once.
    dialog->Components()->Box(1)->setChecked(false);
    // OK applies like Apply and then closes.
    dialog->OkButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Options().OptionsOwner, "unknown");
    EXPECT_EQ(Options().Name, "Default title");
    EXPECT_EQ(Options().ShuffleSlides, 1);
    EXPECT_FALSE(Options().LoadRealPlayer);
    // Left untouched, the flash component stays loaded.
    EXPECT_TRUE(Options().LoadFlash);
    // The unticked component box 1 stores "1" under LoadControls1 and clears LoadRealPlayer.
    EXPECT_EQ(Setting(kMainWindowSection, "LoadControls1"), "1");
    EXPECT_EQ(reloads, 1);
}

// Escape rejects the dialog after edits on four pages. Every check below confirms nothing from the
// dialog reached the project, the history, the settings or the folders.
TEST_F(OptionsDialogTest, CancelLeavesOptionsSettingsAndTheSavedMarkAlone) {
    auto dialog = Open();
    dialog->Contact()->Title()->setText("Typed");
    dialog->Warnings()->Box(1)->setChecked(true);
    dialog->Components()->Box(1)->setChecked(false);
    dialog->Folders()->Box(0)->setText(Q(scratch / "slides"));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Options().Name, "");
    EXPECT_EQ(Options().OptionsOwner, "");
    EXPECT_TRUE(context->Document().saved);
    EXPECT_FALSE(context->History().CanUndo());
    // No section at all means not a single key of it was written.
    EXPECT_FALSE(store->ReadSection(kMakerSettingsApp, kMainWindowSection).has_value());
    EXPECT_FALSE(store->ReadSection(kMakerSettingsApp, kDefaultOptionsSection).has_value());
    EXPECT_EQ(folders[0], Q(scratch / "projects"));
    EXPECT_EQ(reloads, 0);
}

TEST_F(OptionsDialogTest, LongTextsSemicolonsAndLineBreaksSurviveTheProjectFile) {
    // Ten thousand characters followed by a semicolon, both kinds of text the project file must
    // carry through.
    const QString longText = QString(10000, 'x') + ";end";
    auto dialog = Open();
    ContactPage* contact = dialog->Contact();
    contact->Title()->setText(longText);
    contact->findChild<QLineEdit*>("txtEmail")->setText("a;b@example.org");
    contact->Address()->setPlainText(longText + "\nline;two\n\nlast");
    // Text with bars, braces and semicolons goes through the save and load but is not compared
    // afterwards.
    contact->AdditionalInfo()->setPlainText("|*{!VBCRLF!}*ASC-13*| is the token;\n;");
    dialog->OkButton()->click();
    const std::string path = scratch / "long.tvp";
    SaveFile(path, context->Document(), context->FileEnv());
    ProjectDocument loaded;
    LoadFileFromText(ReadTextFile(path), path, loaded, context->FileEnv());
    EXPECT_EQ(Q(loaded.options.Name), longText);
    EXPECT_EQ(loaded.options.Email, "a;b@example.org");
    // Each typed "\n", the empty line included, comes back as "\r\n".
    EXPECT_EQ(Q(loaded.options.Address), longText + "\r\nline;two\r\n\r\nlast");
    // The opened project shows what was typed.
    context->Document() = loaded;
    auto again = Open();
    EXPECT_EQ(again->Contact()->Title()->text(), longText);
    EXPECT_EQ(again->Contact()->Address()->toPlainText(), longText + "\nline;two\n\nlast");
    EXPECT_EQ(again->Contact()->findChild<QLineEdit*>("txtEmail")->text(), "a;b@example.org");
}

TEST_F(OptionsDialogTest, TheLogoPreviewScalesWhileReadingAndNamesBadFiles) {
    auto dialog = Open();
    LogoPage* logo = dialog->Logo();
    // Choosing the logo tab puts its hint in the status bar.
    dialog->Tabs()->setCurrentWidget(logo);
    EXPECT_EQ(dialog->Status()->currentMessage(),
              "Add your Logo; this will be viewable in the Settings section of your "
              "Screensaver.");
    // 200 by 100 fits the box and is shown at its own size.
    QImage small(200, 100, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(Q(scratch / "small.png")));
    // 1600 by 200 is scaled to the box's width, and this 8:1 picture is expected 50 pixels high.
    QImage wide(1600, 200, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    ASSERT_TRUE(wide.save(Q(scratch / "wide.jpg")));
    // Bad inputs for the loop below: an empty file, plain text named .png, and a header claiming
    // 20000 by 20000 pixels with none present.
    WriteTextFile(scratch / "empty.png", "");
    WriteTextFile(scratch / "text.png", "not a picture at all");
    WriteTextFile(scratch / "huge.png", PngHeaderOnly(20000, 20000));

    logo->SetLogo(Q(scratch / "small.png"));
    EXPECT_TRUE(logo->Preview()->isVisible());
    EXPECT_EQ(logo->Preview()->size(), QSize(200, 100));
    EXPECT_FALSE(logo->InvalidText()->isVisible());
    logo->SetLogo(Q(scratch / "wide.jpg"));
    EXPECT_EQ(logo->Preview()->size(), QSize(LogoBoxPixels().width(), 50));

    const std::string invalid =
        "Invalid file. Please check that the file exists, or that it is the proper format.";
    // Each bad case, including a file that does not exist and an empty path, hides the preview and
    // shows the same invalid-file text.
    for (const char* bad : {"empty.png", "text.png", "huge.png", "gone.png", ""}) {
        SCOPED_TRACE(bad);
        // An empty name gives an empty QString rather than the scratch folder itself.
        logo->SetLogo(*bad ? Q(scratch / bad) : QString());
        EXPECT_FALSE(logo->Preview()->isVisible());
        EXPECT_TRUE(logo->InvalidText()->isVisible());
        EXPECT_EQ(logo->InvalidText()->text().toStdString(), invalid);
    }
    // The huge picture's size is known from its header alone; reading it scaled fails cleanly.
    EXPECT_TRUE(ReadLogoPreview(Q(scratch / "huge.png"), LogoBoxPixels()).isNull());

    // Enter in the box refreshes the preview and does not close the dialog.
    logo->PathBox()->setText(Q(scratch / "small.png"));
    // Return is taken by the path box, so the preview refreshes and the dialog's default button is
    // not pressed.
    QTest::keyClick(logo->PathBox(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(logo->Preview()->isVisible());

    // The browse button opens in the slides folder; cancelling changes nothing.
    prompts.fileNames = {""};
    // The first scripted name is empty, a cancelled browse, so the path box keeps its text.
    logo->findChild<QPushButton*>("cmdLogo")->click();
    EXPECT_EQ(logo->PathBox()->text(), Q(scratch / "small.png"));
    prompts.fileNames = {Q(scratch / "wide.jpg")};
    logo->findChild<QPushButton*>("cmdLogo")->click();
    EXPECT_EQ(logo->PathBox()->text(), Q(scratch / "wide.jpg"));
    // Apply stores the logo both in the project and as the default.
    dialog->ApplyButton()->click();
    EXPECT_EQ(Options().Logo, scratch / "wide.jpg");
    EXPECT_EQ(Setting(kDefaultOptionsSection, "Logo"), scratch / "wide.jpg");
}

TEST_F(OptionsDialogTest, DefaultFoldersAreBrowsedCheckedAndReset) {
    auto dialog = Open();
    FoldersPage* page = dialog->Folders();
    // The browsed folder fills Box(0), and OutputBox(0) follows it.
    prompts.fileNames = {Q(scratch / "music")};
    page->findChild<QPushButton*>("cmdDirectory0")->click();
    EXPECT_EQ(page->Box(0)->text(), Q(scratch / "music"));
    EXPECT_EQ(page->OutputBox(0)->text(), Q(scratch / "music"));
    prompts.fileNames = {""};  // cancelled
    page->findChild<QPushButton*>("cmdDirectory1")->click();
    EXPECT_EQ(page->Box(1)->text(), Q(scratch / "slides"));

    // A regular file where a folder is expected, and "nowhere", which does not exist.
    WriteTextFile(scratch / "a file", "x");
    page->Box(1)->setText(Q(scratch / "a file"));
    page->Box(2)->setText(Q(scratch / "nowhere"));
    // OK checks every folder box. The good one is applied, and the bad ones are named together in
    // one told message while the dialog stays open.
    dialog->OkButton()->click();
    // The good folder is taken, the bad ones are named and the dialog stays open.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(folders[0], Q(scratch / "music"));
    EXPECT_EQ(Setting(kDefaultOptionsSection, "Projects"), scratch / "music");
    EXPECT_EQ(folders[1], Q(scratch / "slides"));
    // The rejected slides folder keeps its old value and writes no default.
    EXPECT_EQ(Setting(kDefaultOptionsSection, "Slides"), "");
    ASSERT_EQ(prompts.told.size(), 1u);
    EXPECT_TRUE(prompts.told[0].contains("is a file, not a folder"));
    EXPECT_TRUE(prompts.told[0].contains("does not exist"));
    EXPECT_EQ(Options().OptionsOwner, "unknown");  // the rest was applied

    // Skipped under root, which can write into a folder whatever its mode.
    if (::geteuid() != 0) {
        // Mode 0500 lets the owner read and enter but not write. It is set back to 0700 afterwards
        // so the scratch folder can be removed.
        fs::create_directories(scratch / "locked");
        ::chmod((scratch / "locked").c_str(), 0500);
        page->Box(1)->setText(Q(scratch / "locked"));
        // A valid music folder is taken in the same Apply even though the slides folder is
        // refused.
        page->Box(2)->setText(Q(scratch / "music"));
        dialog->ApplyButton()->click();
        EXPECT_TRUE(prompts.told.back().contains("cannot be written to"));
        EXPECT_EQ(folders[2], Q(scratch / "music"));
        ::chmod((scratch / "locked").c_str(), 0700);
    }

    // Reset builds the folders from UserFolders: Docs plus "My Screensavers" and "My Pictures",
    // and Tunes for music. It creates the pictures folder.
    page->findChild<QPushButton*>("cmdResetFolders")->click();
    EXPECT_EQ(page->Box(0)->text(), Q(scratch / "Docs/My Screensavers"));
    EXPECT_EQ(page->Box(1)->text(), Q(scratch / "Docs/My Pictures"));
    EXPECT_EQ(page->Box(2)->text(), Q(scratch / "Tunes"));
    EXPECT_TRUE(fs::is_directory(scratch / "Docs/My Pictures"));
    const std::size_t told = prompts.told.size();
    // With every folder valid, OK closes without a new message and stores the folders.
    dialog->OkButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(prompts.told.size(), told);
    EXPECT_EQ(folders[1], Q(scratch / "Docs/My Pictures"));
    EXPECT_EQ(Setting(kDefaultOptionsSection, "Music"), scratch / "Tunes");
}

TEST_F(OptionsDialogTest, EveryPageHasItsStatusHint) {
    auto dialog = Open();
    const char* hints[] = {
        "Set your Contact Info here; this information will be viewable to users of your "
        "Screensaver.",
        "Add your Logo; this will be viewable in the Settings section of your Screensaver.",
        "Allow users of your Screensaver to control certain settings.",
        "Control which third party components you want loaded in your Screensaver.",
        "Enable or disable friendly warning messages.",
        "Specify default folders.",
    };
    // "&" marks a mnemonic and "&&" shows a literal ampersand.
    const char* tabs[] = {"Contact &Info",
                          "&Logo",
                          "&Screensaver Options",
                          "Co&mponents",
                          "Start Up && &Friendly Warnings",
                          "Defa&ult Directories"};
    ASSERT_EQ(dialog->Tabs()->count(), 6);
    // Going from the last tab down makes every setCurrentIndex a real change, the final move to
    // index 0 included. Each hint therefore comes from a tab switch.
    for (int i = 5; i >= 0; --i) {
        dialog->Tabs()->setCurrentIndex(i);
        EXPECT_EQ(dialog->Tabs()->tabText(i), tabs[i]);
        EXPECT_EQ(dialog->Status()->currentMessage(), hints[i]);
    }
}

}  // namespace
}  // namespace tess::maker
