/*
 * Checks how the engine steps through the songs by reading the opens and calls that the rig's
 * music fake records. Songs play in order and wrap, and shuffled passes play each song once,
 * starting with song 0. Failed or unextractable songs are counted and skipped, songs of unknown
 * length end by their position, and mute, a missing sound device or preview keep the music off.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/player/engine/engine_fakes.h"

namespace tess::testing {
namespace {

// Builds the extracted paths the music fake records; {0, 2} gives tmp/m0.mp3 and tmp/m2.mp3.
std::vector<std::string> Files(std::initializer_list<int> songs) {
    std::vector<std::string> files;
    for (int song : songs)
        files.push_back("tmp/m" + std::to_string(song) + ".mp3");
    return files;
}

// Adds one slide and the songs, giving every song the same length keyed by its extracted path. It
// returns the rig so that Start can be chained.
EngineRig& ShowWithSongs(EngineRig& rig, int songs, double lengthMs = 2000) {
    rig.AddSlides(1, "6");
    rig.AddSongs(songs);
    for (int i = 0; i < songs; ++i)
        rig.Music.LengthMs["tmp/m" + std::to_string(i) + ".mp3"] = lengthMs;
    return rig;
}

TEST(MusicStep, PlaysTheSongsInOrderAndStartsOver) {
    EngineRig rig;
    ShowWithSongs(rig, 3).Start();
    rig.Run(16);
    std::vector<std::string> opened = rig.Music.Opened();
    ASSERT_GE(opened.size(), 4u);
    // Only the first four opens are compared; with three songs, the fourth shows the list starting
    // over at song 0.
    opened.resize(4);
    EXPECT_EQ(opened, Files({0, 1, 2, 0}));
    for (const auto& call : rig.Music.Calls)
        EXPECT_EQ(call.Alias, kMusicAlias);
    // Every open is preceded by stop-and-close of the device.
    for (size_t i = 1; i < rig.Music.Calls.size(); ++i) {
        if (rig.Music.Calls[i].Command == mciOpenAndPlay) {
            EXPECT_EQ(rig.Music.Calls[i - 1].Command, mciStopAndClose);
        }
    }
}

TEST(MusicStep, ShuffledEachSongPlaysOncePerPassStartingWithTheFirst) {
    EngineRig rig;
    rig.Mode.ShuffleMusicOn = true;
    ShowWithSongs(rig, 3, 1000);
    // Scripted draws for the shuffle; whatever they are, the first song opened must be song 0.
    rig.Random.Values = {0.9, 0.0, 0.6, 0.3, 0.99, 0.1, 0.5};
    rig.Start();
    rig.Run(40);
    std::vector<std::string> opened = rig.Music.Opened();
    ASSERT_GE(opened.size(), 9u);
    EXPECT_EQ(opened[0], "tmp/m0.mp3");
    // Each group of three consecutive opens must hold every song exactly once, in any order.
    for (size_t pass = 0; pass < 3; ++pass) {
        std::vector<std::string> one(opened.begin() + pass * 3, opened.begin() + pass * 3 + 3);
        std::sort(one.begin(), one.end());
        EXPECT_EQ(one, Files({0, 1, 2})) << "pass " << pass;
    }
}

TEST(MusicStep, OneSongIsStoppedExtractedAndPlayedAgainAtItsEnd) {
    EngineRig rig;
    ShowWithSongs(rig, 1).Start();
    rig.Run(10);
    // With one song, each replay extracts it again, so the loads reach two as well as the opens.
    EXPECT_GE(rig.Media.SongLoads.size(), 2u);
    EXPECT_GE(rig.Music.Opened().size(), 2u);
    EXPECT_EQ(rig.Engine->Music().CurrentSong(), 0);
}

TEST(MusicStep, ASongThatFailsIsCountedOnceAndSkippedAtOnce) {
    EngineRig rig;
    ShowWithSongs(rig, 3);
    rig.Music.PlayResult["tmp/m1.mp3"] = 263;
    rig.Start();
    rig.Run(25);
    std::vector<std::string> opened = rig.Music.Opened();
    // Song 1 opens once only while song 2 comes round at least twice, so the failed song is
    // dropped from later passes.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "tmp/m1.mp3"), 1);
    EXPECT_GE(std::count(opened.begin(), opened.end(), "tmp/m2.mp3"), 2);
    EXPECT_EQ(rig.Engine->Failures().FailedSongs, 1);
    EXPECT_EQ(rig.Tables.MusicTable[1][kSongFailedMark], "F");
}

TEST(MusicStep, ASongThatCannotBeExtractedIsMarkedAndNeverOpened) {
    EngineRig rig;
    ShowWithSongs(rig, 2);
    rig.Media.BrokenSongs = {0};
    rig.Start();
    rig.Run(10);
    EXPECT_EQ(rig.Engine->Failures().FailedSongs, 1);
    std::vector<std::string> opened = rig.Music.Opened();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "tmp/m0.mp3"), 0);
}

TEST(MusicStep, ASongWithoutALengthPlaysUntilItsPositionReadsZeroAgain) {
    EngineRig rig;
    ShowWithSongs(rig, 2);
    // Song 0 reports no length and its position returns to zero after 5000. It must still be the
    // only song opened at 4.5, and song 1 must have opened by 7.5.
    rig.Music.UnknownLengthMs["tmp/m0.mp3"] = 5000;
    rig.Start();
    rig.Run(4.5);
    EXPECT_EQ(rig.Music.Opened(), Files({0})) << "ended before its position read 0 again";
    rig.Run(3);
    EXPECT_EQ(rig.Music.Opened(), Files({0, 1}));
}

// A song of unknown length whose position never moves (shorter than a check) still ends.
TEST(MusicStep, ASongWithoutALengthEndsWhenItsPositionReadsZero) {
    EngineRig rig;
    // A length of 0 leaves the position unmoving, yet song 1 still opens within the next Run(3).
    ShowWithSongs(rig, 2, 0).Start();
    rig.Run(1);
    EXPECT_EQ(rig.Music.Opened(), Files({0}));
    rig.Run(3);
    EXPECT_EQ(rig.Music.Opened(), Files({0, 1}));
}

TEST(MusicStep, MuteNoSoundDeviceAndPreviewKeepTheMusicOff) {
    struct Case {
        const char* MuteSetting;
        bool NoSoundDevice, Preview, TestRun;
        bool Plays;
    };
    const Case cases[] = {
        {"0", false, false, false, true}, {"1", false, false, false, false},
        {"0", true, false, false, false}, {"0", false, true, false, false},
        {"1", false, false, true, true},  // the test run does not read the setting
    };
    for (const auto& c : cases) {
        EngineRig rig;
        rig.Mode.SettingsApp = "Show";
        rig.Mode.NoSoundDevice = c.NoSoundDevice;
        rig.Mode.PreviewMode = c.Preview;
        rig.Mode.TestRun = c.TestRun;
        rig.Settings->Write("Show", "frmConfigure", "Mute", c.MuteSetting);
        ShowWithSongs(rig, 2).Start();
        rig.Run(5);
        EXPECT_EQ(!rig.Music.Calls.empty(), c.Plays)
            << c.MuteSetting << c.NoSoundDevice << c.Preview << c.TestRun;
        // Outside a test run, songs are extracted exactly when music plays.
        EXPECT_TRUE(c.TestRun ? rig.Media.SongLoads.empty()
                              : rig.Media.SongLoads.empty() == !c.Plays);
    }
}

TEST(MusicStep, MutingInTheConfigureDialogLetsTheSongEndAndStartsNoOther) {
    EngineRig rig;
    rig.Mode.Slideshow = true;
    rig.Mode.SettingsApp = "Show";
    ShowWithSongs(rig, 3, 4000);
    // The configure dialog, reached through PressAbout, writes Mute=1 while the slideshow runs.
    rig.View.OnConfigure = [&] { rig.Settings->Write("Show", "frmConfigure", "Mute", "1"); };
    rig.Start();
    rig.Run(1.5);
    ASSERT_EQ(rig.Music.Opened(), Files({0}));
    const size_t calls = rig.Music.Calls.size();

    rig.Engine->PressAbout();
    EXPECT_TRUE(rig.Engine->Muted());
    rig.Run(20);
    // While muted, the fake receives no call at all over Run(20).
    EXPECT_EQ(rig.Music.Calls.size(), calls) << "not even stopped";

    rig.Engine->SetMuted(false);
    rig.Run(2);
    // Unmuting starts the next song, song 1, rather than replaying song 0.
    EXPECT_EQ(rig.Music.Opened(), Files({0, 1}));
}

}  // namespace
}  // namespace tess::testing
