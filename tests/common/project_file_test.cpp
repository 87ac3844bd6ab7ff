/*
 * Saves and loads project files through SaveFile, LoadFile and LoadFileFromText. Each fixture test
 * uses an in-memory settings store, a scratch folder and a progress recorder. Project text is
 * built here in the writer's layout: slide and song records as semicolon-terminated lines padded
 * to their field counts, with a '*' line and a marker line before the song list and before the
 * options block. The tests cover byte-exact round trips, any line end, ordering by number, error
 * numbers and texts, progress calls, the recent-project slot, and that a failed save keeps the old
 * file.
 */
#include "common/project_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "common/error_report.h"
#include "common/project_options_block.h"
#include "common/record_text.h"
#include "common/records.h"
#include "common/text.h"
#include "tests/support/scratch_folder.h"

namespace tess {
namespace {

// Each CR LF inside the Address option is written as this token, so the address stays on one line,
// and ReadOptions turns each token back into CR LF.
const std::string kToken = "|*{!VBCRLF!}*ASC-13*|";

// A record line as the system writes it, padded with empty fields.
std::string Line(std::vector<std::string> fields, size_t count) {
    // Padding to count fields, each closed by ';', gives exactly count semicolons per line. For
    // example, two fields with a count of 8 give "1;a;" plus six ";" and then CR LF.
    fields.resize(count);
    std::string line;
    for (const std::string& field : fields)
        line += field + ";";
    return line + "\r\n";
}

std::string SlideLine(std::vector<std::string> fields) {
    return Line(std::move(fields), kSlideFieldCount);
}

std::string SongLine(std::vector<std::string> fields) {
    return Line(std::move(fields), kSongFieldCount);
}

// The options block written when the project has no options owner and the store is empty: twenty
// lines with empty texts, zero numbers, four empty lines, the three Load lines at 0 and FileType
// -1.
const std::string kEmptyDefaultBlock =
    "Name:\r\nBusinessName:\r\nWebSite:\r\nEmail:\r\nPhone:\r\nAddress:\r\nAdditionalInfo:\r\n"
    "AllowScrolling:0\r\nAllowScrollingMusic:0\r\nShuffleSlides:0\r\nShuffleMusic:0\r\nLogo:\r\n"
    "\r\n\r\n\r\n\r\nLoadFlash:0\r\nLoadRealPlayer:0\r\nLoadMediaPlayer:0\r\nFileType:-1\r\n";

// An options block as a project with its own options writes it; the three-line address uses two
// tokens.
const std::string kOwnOptionsBlock =
    "Name:My Show\r\nBusinessName:Acme\r\n"
    "WebSite:http://acme.example:8080/\r\nEmail:ann@acme.example\r\n"
    "Phone:555 0100\r\nAddress:1 Main St" +
    kToken + "Springfield" + kToken +
    "USA\r\nAdditionalInfo:\r\n"
    "AllowScrolling:1\r\nAllowScrollingMusic:0\r\n"
    "ShuffleSlides:1\r\nShuffleMusic:0\r\n"
    "Logo:/home/ann/logo.png\r\n\r\n\r\n\r\n\r\n"
    "LoadFlash:0\r\nLoadRealPlayer:1\r\nLoadMediaPlayer:0\r\n"
    "FileType:-1\r\n";

// A project as the system writes it: a picture with a two-line caption, a blank slide, a song.
std::string SystemProjectText() {
    // The caption field is stored escaped, with its semicolon as a marker text and its line break
    // as kToken, so the line keeps its field count. The second record is one that IsBlankSlide
    // reports as blank.
    return SlideLine({"1",
                      "Sunset.jpg",
                      "/home/ann/Pictures",
                      "2 KB",
                      "2048",
                      "2024-05-01 10:00:00",
                      "JPEG image",
                      "",
                      "0",
                      "255",
                      "65537",
                      "",
                      "",
                      "10",
                      "Sale{[*VB-cHaRsEmI_COloN*ASC-59*]} now" + kToken + "All week",
                      "524298",
                      "",
                      "",
                      "65536",
                      "65536",
                      "1",
                      "65536",
                      "262144",
                      "Sans",
                      "12",
                      "16777215",
                      "",
                      "17",
                      "",
                      "100",
                      "Slide left"}) +
           SlideLine(
               {"2", "Blank", "N/A", "0 Bytes", "0", "2024-05-01 10:01:00", "Tessavue Blank"}) +
           "*\r\nCorvanel LLC - Pictavion - Music starts\r\n" +
           SongLine({"1", "Song.mp3", "/home/ann/Music", "3.00 MB", "3145728",
                     "2024-04-01 09:00:00", "MP3 audio"}) +
           "*\r\nCorvanel LLC - Pictavion - Options starts\r\n" + kOwnOptionsBlock;
}

// Stores every progress call as a string in call order, so tests can check what a save or load
// showed and in which order.
class RecordingProgress : public ProjectProgress {
  public:
    void ShowProgressBar() override { calls.push_back("show"); }
    void SetProgressValue(int percent) override {
        calls.push_back("value " + std::to_string(percent));
    }
    void HideProgressBar() override { calls.push_back("hide"); }
    void SetStatusText(const std::string& text) override { calls.push_back(text); }

    // rfind starting at position 0 is a starts-with test, so this returns the calls beginning with
    // prefix, in order.
    std::vector<std::string> Statuses(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }

    std::vector<std::string> calls;
};

class ProjectFileTest : public ::testing::Test {
  protected:
    // Writes text into the scratch folder and returns the full path, for tests that must go
    // through LoadFile's file reading.
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = folder / name;
        WriteTextFile(path, text);
        return path;
    }

    // The first recent-project slot, which a successful save or load sets to the path.
    std::string RecentProject() const { return store->Read("Tessmaker", "frmMain", "FileList1"); }

    ScratchFolder folder;
    std::unique_ptr<SettingsStore> store = MakeMemorySettingsStore();
    RecordingProgress progress;
    // env holds references to store and progress, so both must stay declared before it. The folder
    // string is what App.Path folders are replaced with.
    ProjectFileEnv env{*store, "/opt/tessavue/", &progress};
    ProjectDocument document;
};

// With no slides and no songs, a save writes only the two '*' and marker pairs and the default
// options block, then marks the document saved and records the path.
TEST_F(ProjectFileTest, EmptyProjectIsTheMarkersAndTwentyOptionLines) {
    const std::string path = folder / "Empty.tvp";
    SaveFile(path, document, env);
    EXPECT_EQ(ReadTextFile(path),
              "*\r\nCorvanel LLC - Pictavion - Music starts\r\n"
              "*\r\nCorvanel LLC - Pictavion - Options starts\r\n" +
                  kEmptyDefaultBlock);
    EXPECT_TRUE(document.saved);
    EXPECT_EQ(document.fileSavedName, path);
    EXPECT_EQ(RecentProject(), path);
    EXPECT_EQ(document.options.OptionsOwner, "");  // saving does not give the project options
}

// A file in the writer's own layout must load and save back byte for byte, which pins the caption
// escaping, the address token and the blank slide.
TEST_F(ProjectFileTest, FileTheSystemWroteSavesBackByteForByte) {
    const std::string original = SystemProjectText();
    ASSERT_EQ(LoadFile(Write("Show.tvp", original), document, env).status,
              ProjectLoadStatus::Loaded);
    ASSERT_EQ(document.project.slides.size(), 2u);
    EXPECT_EQ(UnescapeCaption(document.project.slides[0][kSlideMessage]), "Sale; now\r\nAll week");
    EXPECT_TRUE(IsBlankSlide(document.project.slides[1]));
    EXPECT_EQ(document.options.Address, "1 Main St\r\nSpringfield\r\nUSA");
    EXPECT_EQ(document.options.WebSite, "http://acme.example:8080/");
    // The file says LoadRealPlayer:1 and the option reads as false, so a Load line holds the
    // reverse of the stored flag.
    EXPECT_FALSE(document.options.LoadRealPlayer);

    const std::string copy = folder / "Copy.tvp";
    SaveFile(copy, document, env);
    EXPECT_EQ(ReadTextFile(copy), original);

    // The same file with LF line ends reads the same.
    std::string lfOnly;
    // Dropping every CR leaves LF-only line ends, which must read into the same records and
    // address.
    for (char c : original)
        if (c != '\r')
            lfOnly += c;
    ProjectDocument fromLf;
    LoadFileFromText(lfOnly, "Show.tvp", fromLf, env);
    EXPECT_EQ(fromLf.project.slides, document.project.slides);
    EXPECT_EQ(fromLf.project.songs, document.project.songs);
    EXPECT_EQ(fromLf.options.Address, document.options.Address);
}

TEST_F(ProjectFileTest, FieldsWithSemicolonsAndLineBreaksKeepTheLineShape) {
    Record slide = MakeSlideRecord();
    slide[kSlideNumber] = "1";
    slide[kSlideName] = "Tom;Jerry.jpg";
    slide[kSlideFolder] = "/odd\nfolder";
    slide[kSlideMessage] = EscapeCaption("Hi; there\r\nsecond line");
    Record song = MakeSongRecord();
    song[kSongNumber] = "1";
    song[kSongName] = "a;b.mp3";
    document.project.slides = {slide};
    document.project.songs = {song};

    const std::string text = ProjectFileText(document, env);
    const std::vector<std::string> lines = SplitText(text, "\r\n");
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ';'), kSlideFieldCount);
    EXPECT_EQ(std::count(lines[3].begin(), lines[3].end(), ';'), kSongFieldCount);

    ProjectDocument loaded;
    LoadFileFromText(text, "x.tvp", loaded, env);
    slide[kSlideFolder] = "/odd\r\nfolder";  // line breaks come back as CR LF
    EXPECT_EQ(loaded.project.slides, std::vector<Record>{slide});
    EXPECT_EQ(loaded.project.songs, std::vector<Record>{song});
}

// The extension check ignores case, and a path in double quotes is unquoted first. The unquoted
// path becomes the saved name, the options owner and the recent project.
TEST_F(ProjectFileTest, OnlyProjectFileNamesAreOpened) {
    const std::string text = SystemProjectText();
    EXPECT_EQ(LoadFile(Write("Demo.TVP", text), document, env).status, ProjectLoadStatus::Loaded);

    ProjectDocument quoted;
    const std::string path = folder / "Demo.TVP";
    EXPECT_EQ(LoadFile("\"" + path + "\"", quoted, env).status, ProjectLoadStatus::Loaded);
    EXPECT_EQ(quoted.fileSavedName, path);
    EXPECT_EQ(quoted.options.OptionsOwner, path);
    EXPECT_EQ(RecentProject(), path);

    // A load refused for its extension returns a warning text instead of throwing. It leaves the
    // document, the recent slot and the progress recorder untouched.
    ProjectDocument untouched = quoted;
    progress.calls.clear();
    const std::string wrong = Write("Demo.txt", text);
    ProjectLoadOutcome outcome = LoadFile(wrong, untouched, env);
    EXPECT_EQ(outcome.status, ProjectLoadStatus::InvalidFileType);
    EXPECT_EQ(outcome.warning, "Invalid File Type.\r\nFile Name: " + wrong +
                                   "\r\nPlease select a project file having an \"tvp\" "
                                   "extension only.");
    EXPECT_EQ(untouched.project.slides, quoted.project.slides);
    EXPECT_EQ(untouched.options.OptionsOwner, path);
    EXPECT_EQ(RecentProject(), path);
    EXPECT_TRUE(progress.calls.empty());
}

// Without an options owner the save ignores document.options and writes the frmOptions defaults
// from the store. The address gets tokens, the logo path loses its doubled separator,
// LoadControls0 set to 1 writes LoadFlash:1, and the unstored LoadControls1 writes
// LoadRealPlayer:0.
TEST_F(ProjectFileTest, WithoutOwnOptionsTheStoredDefaultsAreWritten) {
    store->Write("Tessmaker", "frmOptions", "Name", "Default Show");
    store->Write("Tessmaker", "frmOptions", "Address", "1 Main St\r\nSpringfield");
    store->Write("Tessmaker", "frmOptions", "Logo", "/home/ann//logo.png");
    store->Write("Tessmaker", "frmOptions", "AllowScrolling", "1");
    store->Write("Tessmaker", "frmMain", "LoadControls0", "1");
    document.options.Name = "ignored without an options owner";
    const std::string path = folder / "Defaults.tvp";
    SaveFile(path, document, env);

    const std::string text = ReadTextFile(path);
    for (const std::string& line :
         {std::string("Name:Default Show\r\n"), "Address:1 Main St" + kToken + "Springfield\r\n",
          std::string("Logo:/home/ann/logo.png\r\n"), std::string("AllowScrolling:1\r\n"),
          std::string("LoadFlash:1\r\nLoadRealPlayer:0\r\n")})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    // Loading gives the project its own options, owned by the path. LoadFlash:1 reads back as
    // false and LoadRealPlayer:0 as true.
    ProjectDocument loaded;
    LoadFile(path, loaded, env);
    EXPECT_EQ(loaded.options.OptionsOwner, path);
    EXPECT_EQ(loaded.options.Name, "Default Show");
    EXPECT_EQ(loaded.options.Address, "1 Main St\r\nSpringfield");
    EXPECT_FALSE(loaded.options.LoadFlash);
    EXPECT_TRUE(loaded.options.LoadRealPlayer);
}

TEST(ReadOptions, ReadsLabelsWithoutRegardToCaseAndKeepsWhatIsMissing) {
    struct Case {
        const char* line;
        bool flash;
    } flashCases[] = {{"LoadFlash:0", true},
                      {"LoadFlash:1", false},
                      {"LoadFlash:2", true},
                      {"loadflash:1abc", false},
                      {"LoadFlash:", true}};
    for (const auto& c : flashCases) {
        ProjectOptions options;
        // Starting from the opposite value shows that each case really wrote the flag.
        options.LoadFlash = !c.flash;
        ReadOptions(c.line, options);
        EXPECT_EQ(options.LoadFlash, c.flash) << c.line;
    }

    ProjectOptions options;
    options.Phone = "kept";
    ReadOptions(
        "NAME:Show\nLogo:C:/x.png\nShuffleMusic:99999\nAllowScrolling:-1.6\nFileType:1\n"
        "Nonsense:1\nno colon here\n\nAddress:a" +
            kToken + "b" + kToken + "c\n",
        options);
    EXPECT_EQ(options.Name, "Show");
    EXPECT_EQ(options.Logo, "C:/x.png");
    EXPECT_EQ(options.ShuffleMusic, 32767);  // clamped, never an overflow
    EXPECT_EQ(options.AllowScrolling, -2);
    EXPECT_EQ(options.FileType, -1);  // not read by the maker
    EXPECT_EQ(options.Phone, "kept");
    EXPECT_EQ(options.Address, "a\r\nb\r\nc");
}

TEST_F(ProjectFileTest, AddressOnThreeLinesIsOneLineWithTwoTokens) {
    document.options.OptionsOwner = "unknown";
    document.options.Address = "1 Main St\r\nSpringfield\r\nUSA";
    std::string block;
    // With an owner set, the document's own options are written, including the three-line address.
    SaveOptions(block, document.options, *store, progress);
    EXPECT_NE(block.find("\r\nAddress:1 Main St" + kToken + "Springfield" + kToken + "USA\r\n"),
              std::string::npos);
    EXPECT_EQ(SplitText(block, "\r\n").size(), 21u);  // 20 lines and the empty rest
    ProjectOptions read;
    ReadOptions(block, read);
    EXPECT_EQ(read.Address, document.options.Address);
}

// A folder field starting with App.Path, in any case, has that prefix replaced by the installation
// folder from env, and the rest of the path is kept. The bare form gives the folder itself. A file
// with no options block after the song list still loads.
TEST_F(ProjectFileTest, AppPathFolderOpensInTheInstallationFolder) {
    const std::string text = SlideLine({"1", "a.jpg", "APP.PATH/Samples"}) +
                             SlideLine({"2", "b.jpg", "App.Path"}) +
                             "*\r\nCorvanel LLC - Pictavion - Music starts\r\n" +
                             SongLine({"1", "s.mp3", "app.path/Music"}) + "*\r\n";
    LoadFileFromText(text, "a.tvp", document, env);
    EXPECT_EQ(document.project.slides[0][kSlideFolder], "/opt/tessavue/Samples");
    EXPECT_EQ(document.project.slides[1][kSlideFolder], "/opt/tessavue/");
    EXPECT_EQ(document.project.songs[0][kSongFolder], "/opt/tessavue/Music");
}

TEST_F(ProjectFileTest, ItemsComeInTheOrderOfTheirNumbers) {
    std::string text;
    for (const char* number : {"10", "2", "1", "2", "3"})
        text += SlideLine({number,
                           std::string("n") + number + ".jpg",
                           "/f",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "",
                           "/tmp/CRV1A.jpg"});
    text += "*\r\nCorvanel LLC - Pictavion - Music starts\r\n*\r\n";
    // The load sorts slides by their number field.
    LoadFileFromText(text, "a.tvp", document, env);
    std::vector<std::string> numbers;
    for (const Record& slide : document.project.slides) {
        numbers.push_back(slide[kSlideNumber]);
        EXPECT_EQ(slide[kSlideTempName], "");  // a temporary file of an earlier run
    }
    // Numbers compare as numbers: 10 goes last, though as text it would sort before 2.
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "2", "3", "10"}));
    EXPECT_EQ(document.project.slides[1][kSlideName], "n2.jpg");
}

TEST_F(ProjectFileTest, LineWithTooFewFieldsEndsTheLoadKeepingWhatWasRead) {
    // 38 fields and the empty piece after the last ";" are one piece short of a slide.
    const std::string shortLine = Line({"2", "b.jpg"}, kSlideFieldCount - 2);
    // The short middle line stops the load with error 9. The first slide stays loaded and the
    // third is never read. The document is not marked saved, the progress bar is hidden, and no
    // recent project is recorded.
    const std::string path =
        Write("Short.tvp", SlideLine({"1", "a.jpg"}) + shortLine + SlideLine({"3", "c.jpg"}));
    try {
        LoadFile(path, document, env);
        FAIL() << "no error";
    } catch (const TessError& e) {
        EXPECT_EQ(e.Number(), errSubscriptOutOfRange);
        // Each method that passed the error on adds its own "Error in" prefix, outermost first,
        // with the error number in parentheses.
        EXPECT_EQ(e.Description(),
                  "Error in frmMain::LoadFile : (9) Error in frmMain::LoadList : (9) "
                  "Subscript out of range");
    }
    ASSERT_EQ(document.project.slides.size(), 1u);
    EXPECT_EQ(document.project.slides[0][kSlideName], "a.jpg");
    EXPECT_FALSE(document.saved);
    EXPECT_EQ(progress.calls.back(), "hide");
    EXPECT_EQ(RecentProject(), "");
}

// Files saved by other editors: CR LF, LF alone or CR alone all end lines.
TEST_F(ProjectFileTest, EveryKindOfLineEndReadsTheSameProject) {
    // ReplaceAll also changes the CR LF pairs around the option lines, so the options marker and
    // Name must still be found with each kind of end.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        const std::string text = ReplaceAll(SystemProjectText(), "\r\n", end);
        ProjectDocument loaded;
        LoadFileFromText(text, "Ends.tvp", loaded, env);
        EXPECT_EQ(loaded.project.slides.size(), 2u) << int(end[0]) << int(end[1]);
        EXPECT_EQ(loaded.project.songs.size(), 1u);
        EXPECT_EQ(loaded.options.Name, "My Show");
        EXPECT_EQ(loaded.options.FileType, -1);
    }
}

// A line with more fields than its record is also error 9, and the message names the kind of line
// and both counts. Two 40-field slide lines run together give 80, and one extra song field gives
// 9.
TEST_F(ProjectFileTest, ALineWithMoreFieldsThanItsRecordIsAnError) {
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        // Two lines run together, as when the reader misses their line end.
        {ReplaceAll(SlideLine({"1", "a.jpg"}), "\r\n", "") + SlideLine({"2", "b.jpg"}),
         "A slide line has 80 fields instead of 40"},
        {SlideLine({"1", "a.jpg"}) + "*\r\nCorvanel LLC - Pictavion - Music starts\r\n" +
             Line({"1", "m.mp3"}, kSongFieldCount + 1),
         "A song line has 9 fields instead of 8"},
    };
    for (const auto& c : cases) {
        ProjectDocument loaded;
        try {
            LoadFileFromText(c.text, "Long.tvp", loaded, env);
            FAIL() << "no error: " << c.error;
        } catch (const TessError& e) {
            EXPECT_EQ(e.Number(), errSubscriptOutOfRange);
            EXPECT_NE(e.Description().find(c.error), std::string::npos) << e.Description();
        }
    }
}

// A missing file or folder is reported as File not found, and a directory with the project
// extension as Path/File access error. Each is prefixed with LoadFile's name.
TEST_F(ProjectFileTest, MissingOrUnreadableFileIsAnErrorOfLoadFile) {
    struct Case {
        std::string path;
        int number;
        const char* text;
    } cases[] = {{folder / "Gone.tvp", errFileNotFound, "File not found"},
                 {folder / "gone/Gone.tvp", errFileNotFound, "File not found"},
                 {folder.Path() + "/dir.tvp", errPathFileAccess, "Path/File access error"}};
    // The directory makes the third case a name that exists but cannot be read as a file.
    std::filesystem::create_directory(folder / "dir.tvp");
    for (const auto& c : cases) {
        try {
            LoadFile(c.path, document, env);
            ADD_FAILURE() << c.path;
        } catch (const TessError& e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_EQ(e.Description(),
                      "Error in frmMain::LoadFile : (" + std::to_string(c.number) + ") " + c.text);
        }
    }
}

// The file's bytes are read as Windows-1252 and stored as UTF-8, in records and options alike, so
// 0xE9 becomes é and 0x80 becomes the euro sign.
TEST_F(ProjectFileTest, WindowsBytesReadAsWindows1252) {
    const std::string text = SlideLine({"1", "Caf\xE9.jpg", "/f"}) +
                             "*\r\nCorvanel LLC - Pictavion - Music starts\r\n*\r\n"
                             "Corvanel LLC - Pictavion - Options starts\r\nName:\x80uro\r\n";
    LoadFile(Write("Win.tvp", text), document, env);
    EXPECT_EQ(document.project.slides[0][kSlideName], "Caf\u00e9.jpg");
    EXPECT_EQ(document.options.Name, "\u20acuro");
}

TEST_F(ProjectFileTest, ProgressOfA120SlideSave) {
    for (int i = 1; i <= 120; ++i) {
        Record slide = MakeSlideRecord();
        slide[kSlideNumber] = std::to_string(i);
        slide[kSlideName] = "p" + std::to_string(i) + ".jpg";
        document.project.slides.push_back(slide);
    }
    const std::string path = folder / "Long.tvp";
    SaveFile(path, document, env);
    // The save reports every eleventh item with the percent of the list saved, rounded to nearest:
    // 11 of 120 is 9.17 and shows 9%, and 33 of 120 is 27.5 and shows 28%.
    EXPECT_EQ(progress.Statuses("Saving file "),
              (std::vector<std::string>{
                  "Saving file 11 (9%)", "Saving file 22 (18%)", "Saving file 33 (28%)",
                  "Saving file 44 (37%)", "Saving file 55 (46%)", "Saving file 66 (55%)",
                  "Saving file 77 (64%)", "Saving file 88 (73%)", "Saving file 99 (82%)",
                  "Saving file 110 (92%)", "Saving file 120 (100%)",  // after the last slide
                  "Saving file 120 (100%)"}));                        // the empty song list
    EXPECT_EQ(progress.calls.front(), "show");
    // After both lists the save shows "Saving options...", then the total, then hides the bar.
    EXPECT_EQ(progress.calls[progress.calls.size() - 3], "Saving options...");
    EXPECT_EQ(progress.calls[progress.calls.size() - 2], "Total files saved 120 (100%)");
    EXPECT_EQ(progress.calls.back(), "hide");

    // The load reports the same every-eleventh counts. substr at 13 skips the 13 characters of
    // "Loading file " to take the count, and the percent after '(' must stay within 0 to 100.
    progress.calls.clear();
    ProjectDocument loaded;
    LoadFile(path, loaded, env);
    std::vector<std::string> counts;
    for (const std::string& status : progress.Statuses("Loading file ")) {
        counts.push_back(status.substr(13, status.find(' ', 13) - 13));
        int percent = std::stoi(status.substr(status.find('(') + 1));
        EXPECT_TRUE(percent >= 0 && percent <= 100) << status;
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"11", "22", "33", "44", "55", "66", "77", "88",
                                                "99", "110"}));
    EXPECT_EQ(progress.Statuses("Total files ").size(), 2u);  // one per list
    // Both totals report 120, including the one for the empty song list.
    EXPECT_EQ(progress.Statuses("Total files 120 (").size(), 2u);
    EXPECT_EQ(loaded.project.slides, document.project.slides);
}

// The old file must survive a failed save. Two hundred lines, each with at least 40 semicolons
// plus CR LF, pass the 4096-byte size limit, so the write fails. The old content stays, the
// document stays unsaved and the bar is hidden.
TEST_F(ProjectFileTest, FailedSaveLeavesTheOldFileUntouched) {
    const std::string path = Write("Keep.tvp", "old content\r\n");
    chmod(path.c_str(), 0640);
    for (int i = 1; i <= 200; ++i) {
        Record slide = MakeSlideRecord();
        slide[kSlideNumber] = std::to_string(i);
        document.project.slides.push_back(slide);
    }

    // The file size limit makes the write fail part way, as a full disk would.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    // Ignoring SIGXFSZ makes the oversized write fail with an error instead of ending the process.
    // The limit and the handler are put back straight after the save.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(SaveFile(path, document, env), TessError);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(ReadTextFile(path), "old content\r\n");
    EXPECT_FALSE(document.saved);
    EXPECT_EQ(progress.calls.back(), "hide");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 1u);  // no temporary file left behind

    // A save that works keeps the file's permissions and a link stays a link.
    const std::string link = folder / "Link.tvp";
    // Saving through a symlink writes its target: the link stays a link, the target keeps mode
    // 0640, and it now starts with the first slide's number and empty name.
    std::filesystem::create_symlink(path, link);
    SaveFile(link, document, env);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    struct stat info {};
    stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadTextFile(path).substr(0, 3), "1;;");
}

TEST_F(ProjectFileTest, SaveIntoAMissingFolderIsPathNotFound) {
    try {
        // No folders are created for the save, and the document stays unsaved.
        SaveFile(folder / "no/such/x.tvp", document, env);
        FAIL() << "no error";
    } catch (const TessError& e) {
        EXPECT_EQ(e.Description(), "Error in frmMain::SaveFile : (76) Path not found");
    }
    EXPECT_FALSE(document.saved);
}

// ClearForm empties the records, the file name and option values such as Name, Address and
// AllowScrolling. It sets FileType to -1 and the owner to empty, and leaves the Load flags as they
// were.
TEST_F(ProjectFileTest, ClearFormKeepsOnlyTheComponentFlags) {
    LoadFileFromText(SystemProjectText(), "Show.tvp", document, env);
    document.options.LoadFlash = false;
    document.options.FileType = 1;
    ClearForm(document);
    EXPECT_TRUE(document.project.slides.empty());
    EXPECT_TRUE(document.project.songs.empty());
    EXPECT_EQ(document.fileSavedName, "");
    EXPECT_EQ(document.options.Name, "");
    EXPECT_EQ(document.options.Address, "");
    EXPECT_EQ(document.options.AllowScrolling, 0);
    EXPECT_EQ(document.options.FileType, -1);
    EXPECT_EQ(document.options.OptionsOwner, "");
    EXPECT_FALSE(document.options.LoadFlash);       // unchanged
    EXPECT_FALSE(document.options.LoadRealPlayer);  // as the file set it
}

}  // namespace
}  // namespace tess
