/*
 * Tests reading song tags and the music pane's song information. Once per suite, SetUpTestSuite
 * encodes a short tone to MP3 with a GStreamer pipeline and keeps the raw MPEG frames in static
 * state. Write wraps those frames between an optional ID3v2 head and an optional ID3v1 tail in the
 * per-test scratch folder, and the helpers above it build those tags byte by byte. ReadSongTags is
 * checked on each variant, and a main window is checked on named, tagged and missing songs.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTreeView>

#include "common/records.h"
#include "common/settings_store.h"
#include "maker/core/project_edit.h"
#include "maker/ui/actions/command_set.h"
#include "maker/ui/models/project_context.h"
#include "maker/ui/models/song_tag_reader.h"
#include "maker/ui/window/main_window.h"
#include "maker/ui/window/music_pane.h"
#include "tests/maker/ui/scripted_prompts.h"
#include "tests/support/media_fixtures.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scratch_folder.h"

namespace tess::maker {
namespace {

// Cuts the text to `size` bytes and fills the rest with zeros; "Album One" gives 9 text bytes and
// 21 zeros.
QByteArray Padded(const std::string& text, int size) {
    QByteArray bytes = QByteArray::fromStdString(text).left(size);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

// The last 128 bytes of the file, as ID3 version 1 has them.
QByteArray Id3v1(const std::string& title, const std::string& artist) {
    // 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes.
    return "TAG" + Padded(title, 30) + Padded(artist, 30) + Padded("Album One", 30) +
           Padded("1999", 4) + Padded("", 30) + QByteArray(1, char(17));  // 17: Rock
}

// An ID3 version 2.3 tag at the start of the file; `padding` makes it as large as wanted.
QByteArray Id3v2(const std::string& title, const std::string& artist, int padding = 0) {
    // Each frame has a 4-byte id, a 4-byte big-endian size, two zero flag bytes, and a body that
    // begins with a zero text-encoding byte. "Title" gives a 6-byte body with size bytes 00 00 00
    // 06.
    QByteArray frames;
    for (auto [id, text] : {std::pair{"TIT2", title}, std::pair{"TPE1", artist}}) {
        const QByteArray body = QByteArray(1, '\0') + QByteArray::fromStdString(text);
        const auto size = static_cast<quint32>(body.size());
        frames += id;
        for (int shift : {24, 16, 8, 0})
            frames += char((size >> shift) & 0xFF);
        frames += QByteArray(2, '\0') + body;
    }
    frames += QByteArray(padding, '\0');
    // The size counts the frames and padding, without the 10-byte header. It is split into four
    // 7-bit bytes, so the 10 MiB padding still fits in 28 bits.
    const auto size = static_cast<quint32>(frames.size());
    // The explicit length keeps the zero version and flag bytes, which a plain C string would cut
    // off.
    QByteArray header("ID3\x03\x00\x00", 6);
    for (int shift : {21, 14, 7, 0})
        header += char((size >> shift) & 0x7F);  // sync-safe
    return header + frames;
}

class SongInformationTest : public ::testing::Test {
  protected:
    // Static because encoding the frames is slow; every test's Write depends on `mpegFrames_` set
    // here.
    static void SetUpTestSuite() {
        tess::testing::OffscreenApp();
        audio_ = new tess::ScratchFolder;
        const QString path = QString::fromStdString(*audio_ / "plain.mp3");
        ASSERT_TRUE(tess::testing::RunPipeline(
            "audiotestsrc num-buffers=10 ! audioconvert ! lamemp3enc ! filesink location=" + path));
        mpegFrames_ = tess::testing::ReadAll(path);
        ASSERT_GT(mpegFrames_.size(), 100);
    }
    // Frees the folder made in SetUpTestSuite.
    static void TearDownTestSuite() { delete audio_; }

    std::string Write(const std::string& name, const QByteArray& before, const QByteArray& after) {
        const std::string path = scratch / name;
        tess::testing::WriteAll(QString::fromStdString(path), before + mpegFrames_ + after);
        return path;
    }

    static inline tess::ScratchFolder* audio_ = nullptr;
    static inline QByteArray mpegFrames_;
    tess::ScratchFolder scratch;
};

TEST_F(SongInformationTest, TagLibReadsVersionOneVersionTwoAndBoth) {
    struct Case {
        std::string name;
        QByteArray before, after;
        std::string title, artist;
    };
    const Case cases[] = {
        {"v1.mp3", {}, Id3v1("Old Title", "Old Artist"), "Old Title", "Old Artist"},
        {"v2.mp3", Id3v2("New Title", "New Artist"), {}, "New Title", "New Artist"},
        // With both, version 2 wins: it holds the whole text.
        {"both.mp3", Id3v2("New Title", "New Artist"), Id3v1("Old", "Old"), "New Title",
         "New Artist"},
        {"big.mp3", Id3v2("Huge", "Padded", 10 * 1024 * 1024), {}, "Huge", "Padded"},
        {"Band - Song.mp3", {}, {}, "", ""},
    };
    for (const Case& c : cases) {
        // An empty expected title marks the case that must give no tags at all.
        const std::optional<SongTags> tags = ReadSongTags(Write(c.name, c.before, c.after));
        if (c.title.empty()) {
            EXPECT_FALSE(tags) << c.name;
            continue;
        }
        ASSERT_TRUE(tags) << c.name;
        EXPECT_EQ(tags->title, c.title) << c.name;
        EXPECT_EQ(tags->artist, c.artist) << c.name;
    }
    EXPECT_EQ(ReadSongTags(Write("v1year.mp3", {}, Id3v1("T", "A")))->year, "1999");
    // Damaged and missing files give no tag and no failure.
    // A tag cut short inside its first frame reads as no tag.
    EXPECT_FALSE(ReadSongTags(Write("cut.mp3", Id3v2("Title", "A").left(14), {})));
    EXPECT_FALSE(ReadSongTags(scratch / "absent.mp3"));
}

TEST_F(SongInformationTest, ThePanelShowsTitleAndArtistAndAsksOnceAboutAMissingFile) {
    auto store = MakeMemorySettingsStore();
    testing::ScriptedPrompts prompts;
    ProjectContext context(*store, scratch.Path());
    MainWindow window(context, prompts, DesktopServices{});
    window.show();
    // With no tag, the panel takes the artist and title from the " - " split of the file name,
    // with underscores shown as spaces.
    Write("Band_Name - Song_Title.mp3", {}, {});
    Write("tagged.mp3", Id3v2("Tagged Title", "Tagged Artist"), {});
    std::vector<Record> songs;
    for (const char* name : {"Band_Name - Song_Title.mp3", "tagged.mp3", "gone.mp3"}) {
        Record song = MakeSongRecord();
        song[kSongNumber] = std::to_string(songs.size() + 1);
        song[kSongName] = name;
        song[kSongFolder] = scratch.Path();
        songs.push_back(song);
    }
    // The three songs are numbered 1 to 3; "gone.mp3" is never written to disk.
    context.Apply(InsertRowsStep({}, ProjectList::Songs, 0, songs, "Add Music"));
    QTreeView* view = window.Music()->View();
    auto line = [&](const char* name) {
        return window.Music()->InformationPanel()->findChild<QLabel*>(name)->text();
    };
    view->setCurrentIndex(view->model()->index(0, 0));
    EXPECT_EQ(line("lblSongTitle"), "Song Title");
    EXPECT_EQ(line("lblSongArtist"), "Band Name");
    view->setCurrentIndex(view->model()->index(1, 0));
    EXPECT_EQ(line("lblSongTitle"), "Tagged Title");
    EXPECT_EQ(line("lblSongArtist"), "Tagged Artist");

    // Answers the single question about the missing file with No.
    prompts.replies.push_back({Answer::No, false});
    view->setCurrentIndex(view->model()->index(2, 0));
    EXPECT_EQ(line("lblSongTitle"), "gone.mp3");
    EXPECT_EQ(line("lblSongArtist"), "File not found.");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "File not found.\r\nDo you want to locate it yourself?");
    EXPECT_EQ(prompts.asked[0].preselected, Answer::No);
    // The same song shown again (after an edit elsewhere) is not asked about twice.
    context.Apply(InsertRowsStep(context.Document().project.slides, ProjectList::Slides, 0,
                                 {MakeSlideRecord()}, "Add Blank"));
    EXPECT_EQ(prompts.asked.size(), 1u);
}

}  // namespace
}  // namespace tess::maker
