/*
 * Checks GstreamerMci through its Send call, which takes a command, a path and an integer alias
 * and returns a status code, or a millisecond value for length and position queries. Each test
 * writes WAV files of known length into a scratch folder, plays them on an alias, and compares
 * positions with wall-clock waits through Pause and WaitForEnd. The fixture's player sends its
 * sound to kFakeSink, and GStreamer is initialised once per suite before any player exists. Stop,
 * resume and close, independent aliases, failed opens and the choice of audio output are each
 * checked against what Send returns.
 */
#include "platform/mci/gstreamer_mci.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>

#include "tests/support/audio_fixtures.h"
#include "tests/support/mci_waits.h"
#include "tests/support/scratch_folder.h"

namespace tess {
namespace {

using namespace std::chrono_literals;

class GstreamerMciTest : public ::testing::Test {
  protected:
    // Runs before any test's player is built.
    static void SetUpTestSuite() { gst_init(nullptr, nullptr); }

    std::string Wav(const std::string& name, double seconds) {
        std::string path = folder / name;
        WriteWav(path, seconds);
        return path;
    }
    // Queries name the alias and no path, and return milliseconds, e.g. 1500 for the 1.5 s files.
    double Position(int alias) { return mci.Send(mciPosition, "", alias); }
    double Length(int alias) { return mci.Send(mciLength, "", alias); }

    ScratchFolder folder;
    // Declared after folder, so the player is destroyed before the scratch folder and its songs.
    GstreamerMci mci{kFakeSink};
};

TEST_F(GstreamerMciTest, PlaysInRealTimeAndEndsWithThePositionAtTheLength) {
    std::string song = Wav("song.wav", 1.5);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(mci.Send(mciOpenAndPlay, song, 1), 0) << mci.LastErrorText();
    const double length = Length(1);
    // 1.5 s of sound reports a length of exactly 1500.
    EXPECT_EQ(length, 1500);

    Pause(300);
    const double early = Position(1);
    Pause(300);
    const double later = Position(1);
    EXPECT_GT(early, 0);
    EXPECT_GT(later, early);
    EXPECT_LT(later, length);

    ASSERT_TRUE(WaitForEnd(mci, 1, 5s));
    // Reaching the end took at least 1400 ms, so playback ran in real time rather than as fast as
    // possible.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 1400ms);
    // The music step's own test: seconds as reals, the length read once at the start.
    EXPECT_EQ(Position(1) / 1000, length / 1000);
    Pause(200);
    EXPECT_EQ(Position(1), length) << "the end must not slip away on later reads";
}

TEST_F(GstreamerMciTest, ASongShorterThanItsHeaderSaysStillEnds) {
    std::string song = folder / "short.wav";
    // The header claims a longer song than the data holds; the end must still come, with the
    // position stopping at the reported length.
    WriteWav(song, 0.5, 3.0);
    ASSERT_EQ(mci.Send(mciOpenAndPlay, song, 1), 0) << mci.LastErrorText();
    const double length = Length(1);
    ASSERT_TRUE(WaitForEnd(mci, 1, 5s));
    EXPECT_EQ(Position(1), length);
}

TEST_F(GstreamerMciTest, StopHoldsThePositionAndCloseForgetsTheSong) {
    std::string song = Wav("song.wav", 1.5);
    ASSERT_EQ(mci.Send(mciOpenAndPlay, song, 1), 0) << mci.LastErrorText();
    Pause(400);
    EXPECT_EQ(mci.Send(mciStop, "", 1), 0);
    Pause(100);
    const double stoppedAt = Position(1);
    Pause(400);
    EXPECT_GT(stoppedAt, 0);
    // After stop the position does not move, and the length stays known until close.
    EXPECT_EQ(Position(1), stoppedAt);
    EXPECT_EQ(Length(1), 1500);

    EXPECT_EQ(mci.Send(mciClose, "", 1), 0);
    // Close forgets the song, so both queries fall back to 0.
    EXPECT_EQ(Position(1), 0);
    EXPECT_EQ(Length(1), 0);
}

TEST_F(GstreamerMciTest, ResumePlaysOnFromWhereStopHeldTheSong) {
    std::string song = Wav("song.wav", 1.5);
    // Resume before any open gives mciErrNotOpen.
    EXPECT_EQ(mci.Send(mciResume, "", 1), mciErrNotOpen);
    ASSERT_EQ(mci.Send(mciOpenAndPlay, song, 1), 0) << mci.LastErrorText();
    Pause(400);
    ASSERT_EQ(mci.Send(mciStop, "", 1), 0);
    Pause(100);
    const double heldAt = Position(1);
    ASSERT_GT(heldAt, 200);
    Pause(300);
    ASSERT_EQ(mci.Send(mciResume, "", 1), 0) << mci.LastErrorText();
    Pause(300);
    const double later = Position(1);
    // The position must pass heldAt by more than 100, showing play went on from where stop held
    // it.
    EXPECT_GT(later, heldAt + 100);
    // Not started again: the song plays on to its end in the time it had left.
    const auto resumed = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitForEnd(mci, 1, 5s));
    EXPECT_LT(std::chrono::steady_clock::now() - resumed, 1400ms);
    // An ended song stays ended.
    EXPECT_EQ(mci.Send(mciResume, "", 1), 0);
    EXPECT_EQ(Position(1), Length(1));
}

TEST_F(GstreamerMciTest, AliasesAreIndependent) {
    std::string shorter = Wav("a.wav", 1.5);
    std::string longer = Wav("b.wav", 3.0);
    ASSERT_EQ(mci.Send(mciOpenAndPlay, shorter, 1), 0) << mci.LastErrorText();
    ASSERT_EQ(mci.Send(mciOpenAndPlay, longer, 2), 0) << mci.LastErrorText();
    EXPECT_EQ(Length(1), 1500);
    EXPECT_EQ(Length(2), 3000);

    // mciStopAndClose clears alias 1 at once.
    EXPECT_EQ(mci.Send(mciStopAndClose, "", 1), 0);
    EXPECT_EQ(Length(1), 0);
    const double before = Position(2);
    Pause(300);
    EXPECT_GT(Position(2), before) << "closing one alias must leave the other playing";

    // Opening on a busy alias replaces its song.
    ASSERT_EQ(mci.Send(mciOpenAndPlay, shorter, 2), 0) << mci.LastErrorText();
    EXPECT_EQ(Length(2), 1500);

    ASSERT_EQ(mci.Send(mciOpenAndPlay, longer, 1), 0) << mci.LastErrorText();
    // mciCloseAll needs no alias and closes both.
    EXPECT_EQ(mci.Send(mciCloseAll, "", 0), 0);
    EXPECT_EQ(Length(1), 0);
    EXPECT_EQ(Length(2), 0);
}

TEST_F(GstreamerMciTest, FailedOpensGiveTheirCodeAndLeaveTheAliasClosed) {
    struct Case {
        const char* name;
        std::function<std::string(const ScratchFolder&)> make;
        int code;
    };
    const Case cases[] = {
        {"missing file", [](auto& f) { return f / "nothing.wav"; }, mciErrFileNotFound},
        {"folder", [](auto& f) { return f.Path(); }, mciErrFileNotFound},
        {"empty path", [](auto&) { return std::string(); }, mciErrFileNotFound},
        {"empty file",
         [](auto& f) {
             WriteTextFile(f / "empty.mp3", "");
             return f / "empty.mp3";
         },
         mciErrInvalidFile},
        {"garbage",
         [](auto& f) {
             // A fixed pattern of 8192 bytes, the same in every run.
             std::string bytes;
             for (int i = 0; i < 8192; ++i)
                 bytes += static_cast<char>((i * 7919) % 251);
             WriteTextFile(f / "garbage.wav", bytes);
             return f / "garbage.wav";
         },
         mciErrInvalidFile},
        {"text",
         [](auto& f) {
             WriteTextFile(f / "notes.mp3", "These are not the songs you are looking for.\n");
             return f / "notes.mp3";
         },
         mciErrInvalidFile},
    };
    std::string good = Wav("good.wav", 1.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The good song is opened first each round, so the failed open must also close what the
        // alias held: length and position read 0 afterwards.
        ASSERT_EQ(mci.Send(mciOpenAndPlay, good, 1), 0) << mci.LastErrorText();
        // A missing file, a folder or an empty path gives mciErrFileNotFound; an existing file
        // that cannot be decoded gives mciErrInvalidFile.
        EXPECT_EQ(mci.Send(mciOpenAndPlay, c.make(folder), 1), c.code);
        EXPECT_FALSE(mci.LastErrorText().empty());
        EXPECT_EQ(Length(1), 0);
        EXPECT_EQ(Position(1), 0);
    }
}

TEST_F(GstreamerMciTest, ActsOnlyWithAPathAnAliasOrAClose) {
    std::string song = Wav("song.wav", 1.5);
    // A path that is empty or only blanks, with alias 0, names nothing, so the open does nothing
    // and still returns 0.
    EXPECT_EQ(mci.Send(mciOpenAndPlay, "", 0), 0);
    EXPECT_EQ(mci.Send(mciOpenAndPlay, "   ", 0), 0);

    ASSERT_EQ(mci.Send(mciOpenAndPlay, song, 0), 0) << mci.LastErrorText();
    EXPECT_EQ(mci.Send(mciLength, "", 0), 0) << "nothing named: no query";
    // With alias 0 the song is reached through its path.
    EXPECT_EQ(mci.Send(mciLength, song, 0), 1500);
    // Close acts even though neither path nor alias names the song.
    EXPECT_EQ(mci.Send(mciClose, "", 0), 0);
    EXPECT_EQ(mci.Send(mciLength, song, 0), 0);
    EXPECT_EQ(mci.Send(4, song, 0), 0) << "unknown commands do nothing";
}

TEST_F(GstreamerMciTest, TheAudioOutputComesFromTheCallerOrTheEnvironment) {
    struct Case {
        const char* argument;
        const char* environment;
        int code;
    };
    // A non-empty argument is used and the environment ignored, an empty one falls back to the
    // variable, and an unknown element or a malformed description gives mciErrCannotLoadDriver.
    const Case cases[] = {
        {"", "no_such_output_element", mciErrCannotLoadDriver},
        {"", "fakesink sync=true", 0},
        {"no_such_output_element", "fakesink sync=true", mciErrCannotLoadDriver},
        {"fakesink sync=true", "no_such_output_element", 0},
        {"fakesink sync=true ! ! fakesink", "", mciErrCannotLoadDriver},
    };
    std::string song = Wav("song.wav", 1.5);
    const std::string variable(kAudioSinkVariable);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.argument) + " | " + c.environment);
        // Set before each player is built and overwritten every round; it is removed after the
        // loop so it does not reach later tests.
        setenv(variable.c_str(), c.environment, 1);
        GstreamerMci configured{c.argument};
        EXPECT_EQ(configured.Send(mciOpenAndPlay, song, 1), c.code) << configured.LastErrorText();
    }
    unsetenv(variable.c_str());
}

}  // namespace
}  // namespace tess
