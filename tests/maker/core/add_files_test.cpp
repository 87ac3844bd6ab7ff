/*
 * Checks how the add-file code builds open-dialog filter strings from a bit set of loaded file
 * kinds, tests dropped-file names against those extension lists, fills new slide and song rows
 * from file facts, and renumbers rows. BuildSlideFilter returns a pipe-separated
 * description|pattern string plus a deduplicated default extension list, and FileDialogFilters
 * turns that string into dialog entries. LoadedFileTypes reads the kind bits from a settings
 * store, so the filter depends on what was written there first.
 */
#include <gtest/gtest.h>

#include "common/maker_settings.h"
#include "common/records.h"
#include "common/settings_store.h"
#include "maker/core/add_file_filters.h"
#include "maker/core/list_numbers.h"
#include "maker/core/new_rows.h"

namespace tess::maker {
namespace {

// The supported-extension list expected when all four kinds are loaded; each extension occurs once
// and the list ends with ';'.
const std::string kAllSupported =
    "*.bmp;*.jpg;*.jpeg;*.gif;*.dib; *.ico;*.wmf;*.emf;*.cur;*.swf;*.rp;*.rt;*.ra;*.rm;*.rmj;"
    "*.rms;*.smi;*.smil;*.mpv;*.pls;*.xpl;*.ram;*.rmn;*.svg;*.svgx;*.wma;*.avi;*.mp2;*.mpa;"
    "*.mpg;*.mpeg;*.asf;*.aif;*.au;*.png;*.snd;*.aifc;*.aiff;*.rmi;*.wmv;*.wm;*.mov;*.qt;";

TEST(SlideFilter, StartUpHostsGiveTheFourEntriesAfterTheDeduplicatedSupportedList) {
    const SlideFilter filter =
        BuildSlideFilter(kindPicture | kindFlash | kindRealPlayer | kindMediaPlayer);
    // defaultExt is the same text as the 'All supported files' part, and it is the list that
    // dropped files are checked against further down.
    EXPECT_EQ(filter.defaultExt, kAllSupported);
    // The supported list appears twice, once inside the description's brackets and once as the
    // pattern, before the per-kind entries begin.
    const std::string head = "All files (*.*)|*.*|All supported files (" + kAllSupported + ")|" +
                             kAllSupported + "|Images (";
    ASSERT_EQ(filter.fileExtension.substr(0, head.size()), head);
    // Only the order of the four per-kind entries is checked here: Images, Flash, Real Player,
    // then Windows Media Player.
    const auto images = filter.fileExtension.find("|Images (");
    const auto flash = filter.fileExtension.find("|Macromedia Flash (*.swf)|*.swf|");
    const auto real = filter.fileExtension.find("|Real Player (");
    const auto media = filter.fileExtension.find("|Windows Media Player (");
    EXPECT_LT(images, flash);
    EXPECT_LT(flash, real);
    EXPECT_LT(real, media);
    // The Real Player entry keeps its description exactly, "*.*.aif" and all, while its own
    // pattern list names "*.wav".
    EXPECT_NE(filter.fileExtension.find("*.mpeg;*.asf;*.*.aif;*.au;*.png;*.gif)|*.rp;"),
              std::string::npos);
    EXPECT_NE(filter.fileExtension.find("*.swf;*.wav;*.wma;"), std::string::npos);
    // Unlike defaultExt, the filter text ends with the last Windows Media Player pattern and has
    // no trailing ';'.
    EXPECT_TRUE(filter.fileExtension.ends_with(";*.asf;*.mov;*.qt;*.aif;*.au"));
}

TEST(SlideFilter, WithoutTheOptionalHostsOnlyImagesAndFlashAreOffered) {
    auto store = MakeMemorySettingsStore();
    // With both LoadControls keys set to '1', only the picture and flash kinds are reported as
    // loaded.
    store->Write(kMakerSettingsApp, kMainWindowSection, "LoadControls1", "1");
    store->Write(kMakerSettingsApp, kMainWindowSection, "LoadControls2", "1");
    EXPECT_EQ(LoadedFileTypes(*store), kindPicture | kindFlash);
    const SlideFilter filter = BuildSlideFilter(LoadedFileTypes(*store));
    const std::string supported = "*.bmp;*.jpg;*.jpeg;*.gif;*.dib; *.ico;*.wmf;*.emf;*.cur;*.swf;";
    // With two kinds the whole filter is four description|pattern pairs, and the blank in '*.dib;
    // *.ico' is kept as written.
    EXPECT_EQ(filter.fileExtension,
              "All files (*.*)|*.*|All supported files (" + supported + ")|" + supported +
                  "|Images (*.bmp;*.jpg;*.jpeg;*.gif;*.dib; *.ico;*.wmf;*.emf;*.cur)"
                  "|*.bmp;*.jpg;*.jpeg;*.gif;*.dib; *.ico;*.wmf;*.emf;*.cur"
                  "|Macromedia Flash (*.swf)|*.swf");
    // Setting only LoadControls2 back to '0' adds the media-player kind, while the Real Player
    // kind stays absent.
    store->Write(kMakerSettingsApp, kMainWindowSection, "LoadControls2", "0");
    EXPECT_EQ(LoadedFileTypes(*store), kindPicture | kindFlash | kindMediaPlayer);
}

TEST(SlideFilter, DuplicatesAndEmptyItemsAreDropped) {
    // Repeats are removed and the first occurrence kept, the empty item between ';;' disappears,
    // and the trailing ';' stays.
    EXPECT_EQ(WithoutDuplicateExtensions("*.a;*.b;;*.a;*.c;*.b;"), "*.a;*.b;*.c;");
    EXPECT_EQ(WithoutDuplicateExtensions(""), "");
    // The music filter is a single description|pattern pair, so the dialog shows it as one entry.
    EXPECT_EQ(MusicFilter(),
              "Music File (*.snd;*.aifc;*.aiff;*.mid;*.rmi;*.midi;*.wm;*.wav;*.mp3;*.wma;*.mp2;"
              "*.aif;*.au)|*.snd;*.aifc;*.aiff;*.mid;*.rmi;*.midi;*.wm;*.wav;*.mp3;*.wma;*.mp2;"
              "*.aif;*.au");
}

TEST(SlideFilter, DialogEntriesListThePatternsWithBlanks) {
    // Each description|pattern pair becomes one entry; the patterns in a description are separated
    // by single blanks, and '*.*' is shown as '*'.
    const auto entries = FileDialogFilters(BuildSlideFilter(kindPicture | kindFlash).fileExtension);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], "All files (*)");
    EXPECT_EQ(entries[1],
              "All supported files (*.bmp *.jpg *.jpeg *.gif *.dib *.ico *.wmf *.emf *.cur *.swf)");
    EXPECT_EQ(entries[3], "Macromedia Flash (*.swf)");
    EXPECT_EQ(FileDialogFilters(MusicFilter()).size(), 1u);
}

TEST(DroppedFiles, SupportedWhenTheExtensionOccursInTheList) {
    const std::string slides = BuildSlideFilter(kindPicture | kindFlash).defaultExt;
    // Extensions are compared without regard to case, by where they occur in the list text, so
    // '.jp' passes; only the last extension counts, so '.tar.gz' fails, and '.png' fails because
    // this list has no png.
    struct Case {
        const char* name;
        bool supported;
    } cases[] = {{"/a/photo.JPG", true},    {"/a/b c;d.Png", false},      {"/a/movie.swf", true},
                 {"/a/noextension", false}, {"/a/archive.tar.gz", false}, {"/a/x.jp", true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsSupportedExtension(c.name, slides), c.supported) << c.name;
    // kDefaultMusicExt is a separate list used for songs; mp3 is in it and ogg is not.
    EXPECT_TRUE(IsSupportedExtension("/m/song.MP3", kDefaultMusicExt));
    EXPECT_FALSE(IsSupportedExtension("/m/song.ogg", kDefaultMusicExt));
}

TEST(NewRows, FileRowHoldsTheFileFieldsAndEmptyProperties) {
    FileFacts file{"b c;d.jpg", "/p/q", 1536, "2026-12-13 10:00:00", "JPEG image"};
    const Record slide = NewFileRow(ProjectList::Slides, file, 4);
    ASSERT_EQ(slide.size(), static_cast<std::size_t>(kSlideFieldCount));
    EXPECT_EQ(slide[kSlideNumber], "4");
    EXPECT_EQ(slide[kSlideName], "b c;d.jpg");
    EXPECT_EQ(slide[kSlideFolder], "/p/q");
    // 1536 bytes are shown as '2 KB', and the exact count goes to the size-value field; 1024 bytes
    // are shown below as '1024 Bytes'.
    EXPECT_EQ(slide[kSlideSize], "2 KB");
    EXPECT_EQ(slide[kSlideSizeValue], "1536");
    EXPECT_EQ(slide[kSlideModified], "2026-12-13 10:00:00");
    EXPECT_EQ(slide[kSlideType], "JPEG image");
    // Every field from kSlideBackPicture to the end starts empty in a new slide row.
    for (int field = kSlideBackPicture; field < kSlideFieldCount; ++field)
        EXPECT_EQ(slide[static_cast<std::size_t>(field)], "") << field;

    // With no type text, the row falls back to the upper-cased extension followed by ' file'.
    file.type.clear();
    const Record song = NewFileRow(ProjectList::Songs, file, 1);
    EXPECT_EQ(song.size(), static_cast<std::size_t>(kSongFieldCount));
    EXPECT_EQ(song[kSongType], "JPG file");

    Record shown = slide;
    shown[kSlideFontSize] = "8";
    // RelocatedRow replaces the file fields and works out the size and type text again, but keeps
    // the row number and settings such as the font size.
    const Record moved = RelocatedRow(shown, {"new.png", "/r", 1024, "2027-01-01 00:00:00", ""});
    EXPECT_EQ(moved[kSlideNumber], "4");
    EXPECT_EQ(moved[kSlideFontSize], "8");
    EXPECT_EQ(moved[kSlideSize], "1024 Bytes");
    EXPECT_EQ(moved[kSlideType], "PNG file");
}

TEST(NewRows, FallbackTypeAndBlankSlide) {
    // The extension is upper-cased whatever its case; a name without one gets a fixed text.
    EXPECT_EQ(FallbackTypeText("clip.MoV"), "MOV file");
    EXPECT_EQ(FallbackTypeText("README"), "Unknown file format");
    const Record blank = NewBlankSlide(3, "2026-12-13 10:00:00");
    EXPECT_EQ(blank[kSlideNumber], "3");
    EXPECT_EQ(blank[kSlideName], "Blank");
    EXPECT_EQ(blank[kSlideFolder], "N/A");
    EXPECT_EQ(blank[kSlideType], "Tessavue Blank");
    EXPECT_EQ(blank[kSlideSize], "0 Bytes");
    EXPECT_EQ(blank[kSlideSizeValue], "0");
    EXPECT_TRUE(IsBlankSlide(blank));
}

TEST(ListNumbers, RemainingRowsAreNumberedInTheOrderOfTheirFormerNumbers) {
    std::vector<Record> rows;
    // Former numbers 7, 2, '', 10, 2 become 4, 2, 1, 5, 3: the empty number sorts first, numbers
    // compare as integers so 10 follows 7, and the two rows numbered 2 keep their row order.
    for (const char* number : {"7", "2", "", "10", "2"}) {
        Record row = MakeSlideRecord();
        row[kSlideNumber] = number;
        rows.push_back(row);
    }
    std::vector<std::string> numbers;
    for (const Record& row : RenumberedByFormerNumbers(rows))
        numbers.push_back(row[kSlideNumber]);
    EXPECT_EQ(numbers, (std::vector<std::string>{"4", "2", "1", "5", "3"}));
    EXPECT_TRUE(RenumberedByFormerNumbers({}).empty());
}

}  // namespace
}  // namespace tess::maker
