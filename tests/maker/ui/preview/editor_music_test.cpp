/*
 * Tests EditorMusic against a fake device factory. SetUp builds an offscreen app, an in-memory
 * settings store, a project context over a scratch folder, and an EditorMusic whose factory
 * records the volume it is called with and returns a FakeMci reporting a 187000 ms length. It then
 * inserts three song rows; only one.wav and two.wav get files on disk. Every device logs its
 * commands into the fixture's `sent` vector, so the tests check PlayMusic, Pause, Stop and
 * SetVolume through that log, the recorded volumes, and the songText and progressText signals.
 */
#include "maker/ui/preview/editor_music.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "common/records.h"
#include "maker/ui/models/project_context.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scratch_folder.h"

namespace tess::maker {
namespace {

// A music device that plays nothing: it keeps the commands and answers with a position and a
// length the test sets.
class FakeMci : public Mci {
  public:
    // One logged call: the command code, the song path and the alias it was sent with.
    struct Sent {
        int command;
        std::string path;
        int alias;
    };
    // Borrowed log shared by every device the factory makes, so Count sees commands across song
    // changes.
    std::vector<Sent>* sent;
    double positionMs = 0;
    double lengthMs = 0;
    int openResult = 0;
    // A test sets this to a nonzero value to make a resume fail; PlayMusic then opens the song
    // again from its start.
    int resumeResult = 0;

    explicit FakeMci(std::vector<Sent>* log) : sent(log) {}
    // Logs the call first, then answers by command kind; every other command gets 0, and the last
    // argument is ignored.
    double Send(int command, const std::string& path, int alias, int) override {
        sent->push_back({command, path, alias});
        if (command == mciOpenAndPlay)
            return openResult;
        if (command == mciResume)
            return resumeResult;
        if (command == mciPosition)
            return positionMs;
        if (command == mciLength)
            return lengthMs;
        return 0;
    }
};

class EditorMusicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tess::testing::OffscreenApp();
        store = MakeMemorySettingsStore();
        context = std::make_unique<ProjectContext>(*store, scratch.Path());
        // The factory runs once for each new device, so `volumes` holds one entry per device made,
        // and `fake` is repointed to the newest one.
        music = std::make_unique<EditorMusic>(*context, [this](int volume) {
            volumes.push_back(volume);
            auto device = std::make_unique<FakeMci>(&sent);
            // 187000 ms is 187 s, which is 3 min 7 s and shows as "03:07".
            device->lengthMs = 187000;
            fake = device.get();
            return device;
        });
        std::vector<Record> songs;
        for (const char* name : {"one.wav", "two.wav", "gone.wav"}) {
            Record song = MakeSongRecord();
            song[kSongName] = name;
            song[kSongFolder] = scratch.Path();
            song[kSongSize] = "43 KB";
            song[kSongType] = "WAV file";
            // gone.wav gets no file, so its row is the missing-song case.
            if (std::string(name) != "gone.wav")
                WriteTextFile(scratch / name, "RIFF");
            songs.push_back(song);
        }
        context->Apply(InsertRowsStep(context->Document().project.songs, ProjectList::Songs, 0,
                                      std::move(songs), "Add"));
    }
    // Counts logged commands of one kind over all devices made so far.
    int Count(int command) {
        return static_cast<int>(std::count_if(
            sent.begin(), sent.end(), [command](const auto& s) { return s.command == command; }));
    }

    tess::ScratchFolder scratch;
    // Before the music: its device still writes here when the music closes it.
    std::vector<FakeMci::Sent> sent;
    std::vector<int> volumes;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<EditorMusic> music;
    // Not owned: the newest device from the factory, null until the first song opens.
    FakeMci* fake = nullptr;
};

TEST_F(EditorMusicTest, ASongPlaysShowsItsProgressAndGoesOnWhenPlayedAgain) {
    QSignalSpy song(music.get(), &EditorMusic::songText);
    QSignalSpy progress(music.get(), &EditorMusic::progressText);
    // Set before the first song, so the first device is made at 40.
    music->SetVolume(40);
    music->PlayMusic(0);
    ASSERT_TRUE(music->Playing());
    EXPECT_EQ(volumes, std::vector<int>{40});
    ASSERT_EQ(song.count(), 1);
    EXPECT_EQ(song[0][0].toString(), "one.wav");
    EXPECT_EQ(song[0][1].toString(), "43 KB   WAV file");
    EXPECT_EQ(song[0][2].toString(), "00:00 / 03:07");
    EXPECT_FALSE(song[0][3].toBool());
    EXPECT_EQ(sent.front().path, scratch / "one.wav");
    EXPECT_EQ(sent.front().alias, kEditorMusicAlias);

    // 65500 ms is 65.5 s; the shown time drops the half second: 01:05.
    fake->positionMs = 65500;
    music->UpdateProgress();
    ASSERT_EQ(progress.count(), 1);
    EXPECT_EQ(progress[0][0].toString(), "01:05 / 03:07");

    // The same song goes on; another one replaces it.
    music->PlayMusic(0);
    EXPECT_EQ(Count(mciOpenAndPlay), 1);
    music->PlayMusic(1);
    EXPECT_EQ(Count(mciOpenAndPlay), 2);
    EXPECT_EQ(Count(mciStopAndClose), 1);
    EXPECT_EQ(music->SongPath(), scratch / "two.wav");

    // Pause sends a plain stop and keeps the device open; Stop is what closes it.
    music->Pause();
    EXPECT_FALSE(music->Playing());
    EXPECT_EQ(sent.back().command, mciStop);
    music->Stop();
    EXPECT_EQ(sent.back().command, mciStopAndClose);
}

TEST_F(EditorMusicTest, PlayAfterPauseGoesOnWhereTheSongWasHeld) {
    QSignalSpy progress(music.get(), &EditorMusic::progressText);
    music->PlayMusic(0);
    music->Pause();
    EXPECT_TRUE(music->Paused());
    fake->positionMs = 42000;
    // Replaying the paused song sends a resume instead of an open, and progress is re-sent from
    // the device's position: 42000 ms gives "00:42".
    music->PlayMusic(0);
    EXPECT_TRUE(music->Playing());
    EXPECT_FALSE(music->Paused());
    EXPECT_EQ(Count(mciOpenAndPlay), 1);
    EXPECT_EQ(Count(mciResume), 1);
    EXPECT_EQ(Count(mciStopAndClose), 0);
    ASSERT_GE(progress.count(), 1);
    EXPECT_EQ(progress.back()[0].toString(), "00:42 / 03:07");

    // Another song after a pause, a stopped song, or a device that cannot go on: from the start.
    music->Pause();
    music->PlayMusic(1);
    EXPECT_EQ(Count(mciResume), 1);
    EXPECT_EQ(Count(mciOpenAndPlay), 2);
    music->Stop();
    music->PlayMusic(1);
    EXPECT_EQ(Count(mciResume), 1);
    EXPECT_EQ(Count(mciOpenAndPlay), 3);
    music->Pause();
    // A nonzero resume answer counts as failure, so the resume is tried and then the song is
    // opened again.
    fake->resumeResult = 277;
    music->PlayMusic(1);
    EXPECT_EQ(Count(mciResume), 2);
    EXPECT_EQ(Count(mciOpenAndPlay), 4);
    EXPECT_TRUE(music->Playing());
}

TEST_F(EditorMusicTest, AMissingSongSaysSoInBold) {
    QSignalSpy song(music.get(), &EditorMusic::songText);
    // The row's file was never written, so no open is sent and the text says so with the bold flag
    // set.
    music->PlayMusic(2);
    EXPECT_FALSE(music->Playing());
    ASSERT_EQ(song.count(), 1);
    EXPECT_EQ(song[0][0].toString(), "gone.wav");
    EXPECT_EQ(song[0][1].toString(), "File not found.");
    EXPECT_EQ(song[0][2].toString(), "");
    EXPECT_TRUE(song[0][3].toBool());
    EXPECT_EQ(Count(mciOpenAndPlay), 0);
}

TEST_F(EditorMusicTest, ANewVolumeTakesANewDeviceForTheNextSong) {
    music->PlayMusic(0);
    // No SetVolume before the first song, so that device was made at 100.
    music->SetVolume(70);  // while playing: kept for the next song
    music->PlayMusic(0);
    EXPECT_EQ(volumes, std::vector<int>{100});
    // A different song makes a new device at the new volume; going back to row 0 at an unchanged
    // volume makes none.
    music->PlayMusic(1);
    EXPECT_EQ(volumes, (std::vector<int>{100, 70}));
    music->PlayMusic(0);
    EXPECT_EQ(volumes, (std::vector<int>{100, 70}));
}

}  // namespace
}  // namespace tess::maker
