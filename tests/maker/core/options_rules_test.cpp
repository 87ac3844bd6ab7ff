/*
 * Tests the options rules that sit between the settings store and a project: stored default
 * options, which options a project shows, what applying the dialog gives it, line-break handling,
 * the warning and component switches in the main window section, and the folder checks and resets.
 * Each test builds an in-memory settings store, so no real settings are touched. The file round
 * trip and the folder tests also work inside a ScratchFolder. The first test shows the order a
 * dialog follows: store the defaults, ask OptionsShown what to display, then turn the edited
 * values into a project's own options with AppliedOptions.
 */
#include "maker/core/options_rules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/maker_settings.h"
#include "common/project_file.h"
#include "tests/support/scratch_folder.h"

namespace tess::maker {
namespace {

// Reads one key from the maker's settings app and returns the fallback, empty by default, when the
// key is absent, so the tests can compare stored text directly.
std::string Read(const SettingsStore& store, const std::string& section, const std::string& key,
                 const std::string& fallback = "") {
    return store.Read(kMakerSettingsApp, section, key, fallback);
}

TEST(OptionsRules, ANewProjectShowsTheStoredDefaultsAndApplyingGivesItOwnOptions) {
    auto store = MakeMemorySettingsStore();
    ProjectOptions defaults;
    defaults.Name = "Stored title";
    defaults.Address = "Line 1\r\nLine 2";
    defaults.ShuffleMusic = 1;
    defaults.Logo = "/pics/logo.png";
    // The integer ShuffleMusic is written as the text "1", and the CRLF address is kept as typed.
    StoreDefaultOptions(*store, defaults);
    EXPECT_EQ(Read(*store, kDefaultOptionsSection, "ShuffleMusic"), "1");
    EXPECT_EQ(Read(*store, kDefaultOptionsSection, "Address"), "Line 1\r\nLine 2");

    ProjectOptions project;  // no options of its own
    project.Name = "ignored";
    // The project has an empty OptionsOwner, so its own Name "ignored" is not shown and every
    // field checked comes from the stored defaults.
    ProjectOptions shown = OptionsShown(project, *store);
    EXPECT_EQ(shown.Name, "Stored title");
    EXPECT_EQ(shown.Address, "Line 1\r\nLine 2");
    EXPECT_EQ(shown.ShuffleMusic, 1);
    EXPECT_EQ(shown.Logo, "/pics/logo.png");

    // The second flag, false, leaves LoadRealPlayer off and the third, true, sets LoadMediaPlayer.
    // A project that had no owner gets "unknown" as its owner.
    const ProjectOptions applied = AppliedOptions(project, shown, {true, false, true});
    EXPECT_EQ(applied.OptionsOwner, "unknown");
    EXPECT_EQ(applied.Name, "Stored title");
    EXPECT_FALSE(applied.LoadRealPlayer);
    EXPECT_TRUE(applied.LoadMediaPlayer);

    // A project with its own options shows them and keeps its owner.
    project.OptionsOwner = "/p/a.tvp";
    // Once an owner is set, OptionsShown returns the project's own Name instead of the stored
    // default.
    EXPECT_EQ(OptionsShown(project, *store).Name, "ignored");
    EXPECT_EQ(AppliedOptions(project, project, {true, true, true}).OptionsOwner, "/p/a.tvp");
}

TEST(OptionsRules, LineBreaksBecomeCrLfInMultiLineFieldsAndBlanksInSingleLineOnes) {
    struct Case {
        std::string typed, stored, editor, single;
    };
    // Each case traces one typed text through all three functions. A lone \n, a lone \r and a \r\n
    // pair each count as one break, so "a\r\nb\rc" is stored as "a\r\nb\r\nc", edited as "a\nb\nc"
    // and flattened to "a b c" with one blank per break. Semicolons pass through unchanged.
    const Case cases[] = {
        {"a\nb", "a\r\nb", "a\nb", "a b"},
        {"a\r\nb\rc", "a\r\nb\r\nc", "a\nb\nc", "a b c"},
        {"a;b", "a;b", "a;b", "a;b"},
        {"\n\n", "\r\n\r\n", "\n\n", "  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(StoredLineBreaks(c.typed), c.stored);
        EXPECT_EQ(EditorLineBreaks(c.stored), c.editor);
        EXPECT_EQ(SingleLine(c.typed), c.single);
    }
}

TEST(OptionsRules, LongTextsLineBreaksAndSemicolonsSurviveTheProjectFile) {
    ScratchFolder folder;
    auto store = MakeMemorySettingsStore();
    ProjectOptions edited;
    // The 10000 characters plus ";x" check that neither the length nor the semicolon cuts the
    // field when the project file is written and read back.
    edited.Name = std::string(10000, 'N') + ";x";
    edited.BusinessName = "Org;Inc\nLtd";  // pasted with a line break into a one-line box
    edited.Email = "a@b;c@d";
    edited.Address = std::string(10000, 'A') + "\n;second line\r\nthird;";
    edited.AdditionalInfo = "x;|*{!VB\ny";
    edited.ShuffleSlides = 1;
    // An empty project is passed, so the result gets options of its own. The third flag, false, is
    // what makes LoadMediaPlayer false after loading.
    const ProjectOptions applied = AppliedOptions({}, edited, {true, true, false});

    ProjectDocument document;
    document.options = applied;
    const std::string path = folder / "long.tvp";
    SaveFile(path, document, ProjectFileEnv{*store, folder.Path(), nullptr});
    ProjectDocument loaded;
    // Loading reads the text back from disk, so the checks cover what SaveFile actually wrote.
    const std::string bytes = ReadTextFile(path);
    LoadFileFromText(bytes, path, loaded, ProjectFileEnv{*store, folder.Path(), nullptr});
    EXPECT_EQ(loaded.options.Name, applied.Name);
    // BusinessName is a single-line field, so the pasted \n came back as a blank. Address and
    // AdditionalInfo are multi-line and come back with CRLF breaks.
    EXPECT_EQ(loaded.options.BusinessName, "Org;Inc Ltd");
    EXPECT_EQ(loaded.options.Email, "a@b;c@d");
    EXPECT_EQ(loaded.options.Address, std::string(10000, 'A') + "\r\n;second line\r\nthird;");
    EXPECT_EQ(loaded.options.AdditionalInfo, "x;|*{!VB\r\ny");
    EXPECT_EQ(loaded.options.ShuffleSlides, 1);
    EXPECT_FALSE(loaded.options.LoadMediaPlayer);
}

TEST(OptionsRules, WarningSwitchesResetTheirMessagesAndComponentsSayWhenToReload) {
    auto store = MakeMemorySettingsStore();
    // Only CBPExits is preset to "256". ReadWarnings maps that to the second switch being true,
    // and the absent keys read as false.
    store->Write(kMakerSettingsApp, kMainWindowSection, "DontDisplayCBPExits", "256");
    WarningSwitches warnings = ReadWarnings(*store);
    EXPECT_EQ(warnings, (WarningSwitches{false, true, false, false}));
    warnings = {true, false, false, true};
    // Storing writes "256" for a true switch and "0" for a false one, so CBPExits, previously
    // "256", is overwritten with "0".
    StoreWarnings(*store, warnings);
    EXPECT_EQ(Read(*store, kMainWindowSection, "DontDisplayFailedControls"), "256");
    EXPECT_EQ(Read(*store, kMainWindowSection, "DontDisplayCBPExits"), "0");
    EXPECT_EQ(Read(*store, kMainWindowSection, "DontDisplayStartPage"), "256");

    // With no component keys stored, the first three switches read as true and the last three as
    // false.
    ComponentSwitches components = ReadComponents(*store);
    EXPECT_EQ(components, (ComponentSwitches{true, true, true, false, false, false}));
    // The first store writes the never-offered three as "1": a change from the default 0.
    EXPECT_TRUE(StoreComponents(*store, components));
    EXPECT_FALSE(StoreComponents(*store, components));
    components[1] = false;
    EXPECT_TRUE(StoreComponents(*store, components));
    // After components[1] is cleared, LoadControls0 holds "0" and LoadControls1 holds "1". Reading
    // them back still gives components[1] false, so the round trip holds.
    EXPECT_EQ(Read(*store, kMainWindowSection, "LoadControls0"), "0");
    EXPECT_EQ(Read(*store, kMainWindowSection, "LoadControls1"), "1");
    EXPECT_FALSE(ReadComponents(*store)[1]);
    // An unreadable stored value counts as a change.
    store->Write(kMakerSettingsApp, kMainWindowSection, "LoadControls2", "junk");
    // StoreComponents reports a change here even though the switches themselves are the same as at
    // the last store.
    EXPECT_TRUE(StoreComponents(*store, components));
}

TEST(OptionsRules, FoldersAreCheckedAndResetFoldersAreCreated) {
    ScratchFolder folder;
    WriteTextFile(folder / "file.txt", "x");
    std::filesystem::create_directory(folder / "locked");
    ::chmod((folder / "locked").c_str(), 0500);
    EXPECT_EQ(CheckFolder(folder.Path()), FolderProblem::None);
    // A path of only blanks counts as Empty, not Missing.
    EXPECT_EQ(CheckFolder("  "), FolderProblem::Empty);
    EXPECT_EQ(CheckFolder(folder / "gone"), FolderProblem::Missing);
    EXPECT_EQ(CheckFolder(folder / "file.txt"), FolderProblem::NotFolder);
    if (::geteuid() != 0) {  // root writes anywhere
        EXPECT_EQ(CheckFolder(folder / "locked"), FolderProblem::NotWritable);
    }
    EXPECT_NE(FolderProblemText(FolderProblem::NotFolder, "Slides", folder / "file.txt")
                  .find("is a file"),
              std::string::npos);

    // The empty middle entry is filled from the first base: both "My Screensavers" and "My
    // Pictures" go under Docs. The non-empty third entry is kept as given.
    const DefaultFolders reset = ResetDefaultFolders({folder / "Docs", "", folder / "Tunes"});
    EXPECT_EQ(reset[0], folder / "Docs/My Screensavers");
    EXPECT_EQ(reset[1], folder / "Docs/My Pictures");
    EXPECT_EQ(reset[2], folder / "Tunes");
    // Every returned folder, including the kept one, exists afterwards.
    for (const std::string& made : reset)
        EXPECT_TRUE(std::filesystem::is_directory(made));
    // A place that cannot be made is left out.
    EXPECT_EQ(ResetDefaultFolders({folder / "file.txt", "", ""})[0], "");
    ::chmod((folder / "locked").c_str(), 0700);
}

}  // namespace
}  // namespace tess::maker
