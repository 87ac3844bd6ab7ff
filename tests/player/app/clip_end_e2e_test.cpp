// Slides that finish their clip, in a built show on a private X server, watched through the
// trace log: an animated GIF moves on after one pass of its animation, a clip at its end; a
// clip's sound goes where the music goes, and nowhere when the viewer has muted the show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/player/app/player_run_fixture.h"
#include "tests/support/media_fixtures.h"

namespace tess {
namespace {

using namespace std::chrono_literals;
using testing::JpegBytes;
using testing::ReadText;
using testing::ShowContent;

// The stored slide time that means "finish entire clip".
constexpr const char* kFinishClip = "-1";
constexpr double kClipSeconds = 1.0;
// The clip's sound as the test's audio output writes it: raw 16-bit mono samples.
constexpr int kSoundRate = 8000;

// An AVI of kClipSeconds: 64 x 48 motion JPEG and a loud 440 Hz sine.
std::string MakeClip(const std::string& path) {
    QString error;
    const bool made = testing::RunPipeline(
        QString::fromStdString(
            "videotestsrc num-buffers=25 ! video/x-raw,width=64,height=48,framerate=25/1 ! "
            "jpegenc ! avimux name=mux ! filesink location=" +
            path +
            " audiotestsrc num-buffers=10 samplesperbuffer=800 wave=sine freq=440 volume=0.5 "
            "! audio/x-raw,format=S16LE,rate=8000,channels=1 ! mux."),
        &error);
    EXPECT_TRUE(made) << error.toStdString();
    return ReadText(path);
}

// Seconds since the player started, from a trace line.
double Stamp(const std::string& line) {
    return std::strtod(line.c_str(), nullptr);
}

struct SoundFacts {
    bool written = false;
    std::size_t samples = 0;
    int peak = 0;
};

SoundFacts ReadSound(const std::string& path) {
    SoundFacts facts;
    facts.written = std::filesystem::exists(path);
    const std::string bytes = ReadText(path);
    facts.samples = bytes.size() / 2;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(
            static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
        facts.peak = std::max(facts.peak, std::abs(static_cast<int>(sample)));
    }
    return facts;
}

class ClipEndRun : public testing::PlayerRunTest {
  protected:
    // Plays a slideshow of `first` (finishing its clip) and a still that stays, with
    // `audioOutput` as the audio output; returns the seconds from the first slide's host being
    // placed (`hostKind`) to the second slide being shown, or a negative figure when it was not.
    double SecondsToSecondSlide(const testing::SlideContent& first, int hostKind,
                                const std::vector<std::string>& componentLines,
                                const std::string& audioOutput) {
        std::filesystem::remove(env_.Trace());
        ShowContent content;
        content.Slides = {first, {"still.jpg", JpegBytes(Qt::green), "100"}};
        content.OptionLines = {"FileType:2"};
        content.ComponentLines = componentLines;
        const std::string show = scratch_.File("Show.exe");
        testing::BuildShow(TESS_BIN_DIR "/tessplay", show, content);
        auto variables = env_.Variables(Display());
        variables["TESSAVUE_AUDIO_SINK"] = audioOutput;
        const pid_t pid = testing::Spawn({show}, variables);
        EXPECT_GT(pid, 0);
        // Generous: the machine may be busy; the figures below are read from the stamps.
        const auto second = env_.WaitForTrace({"slide", "index=1"}, 20000ms);
        const auto placed =
            env_.WaitForTrace({"host", "kind=" + std::to_string(hostKind), "x="}, 0ms);
        EXPECT_TRUE(testing::XDoTool(Display(), {"key", "Escape"}));
        EXPECT_EQ(testing::WaitFor(pid, 10000ms), 0);
        if (!second || !placed) {
            ADD_FAILURE() << "the second slide was not shown\n" << ReadText(env_.Trace());
            return -1;
        }
        EXPECT_TRUE(env_.TraceLines("failed").empty()) << ReadText(env_.Trace());
        return Stamp(*second) - Stamp(*placed);
    }
};

TEST_F(ClipEndRun, AnAnimatedGifMovesOnAfterOnePassOfItsAnimation) {
    // Five frames of 0.6 s: one pass is 3 s, two passes 6 s. Few long frames keep a pass
    // steady on a busy machine.
    constexpr int kFrames = 5;
    constexpr int kDelayMs = 600;
    constexpr double kPassSeconds = kFrames * kDelayMs / 1000.0;
    for (const bool loopForever : {true, false}) {
        SCOPED_TRACE(loopForever ? "looping GIF" : "GIF that plays once");
        const double seconds = SecondsToSecondSlide(
            {"spin.gif", testing::MakeGif(16, 16, kFrames, loopForever, kDelayMs).toStdString(),
             kFinishClip},
            kindGIF, {}, "fakesink sync=true");
        // The engine looks about once a second, so the change comes up to a second or so after
        // the pass; a second pass would end it at 2 x kPassSeconds at the earliest.
        EXPECT_GE(seconds, kPassSeconds - 0.1);
        EXPECT_LT(seconds, 2 * kPassSeconds - 0.2);
    }
}

TEST_F(ClipEndRun, AClipMovesOnAtItsEndHeardWhereTheMusicIsUnlessMuted) {
    const std::string clip = MakeClip(scratch_.File("clip-source.avi"));
    ASSERT_FALSE(clip.empty());
    for (const bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "not muted");
        Settings()->Write("Show", "frmConfigure", "Mute", muted ? "1" : "0");
        const std::string sound = scratch_.File(muted ? "muted.raw" : "heard.raw");
        const std::string output =
            "audioconvert ! audioresample ! audio/x-raw,format=S16LE,channels=1,rate=" +
            std::to_string(kSoundRate) +
            " ! filesink sync=true buffer-mode=unbuffered location=" + sound;
        const double seconds = SecondsToSecondSlide({"clip.avi", clip, kFinishClip},
                                                    kindMediaPlayer, {"LoadMediaPlayer:0"}, output);
        EXPECT_GE(seconds, kClipSeconds - 0.1);
        EXPECT_LT(seconds, 5.0);

        const SoundFacts facts = ReadSound(sound);
        if (muted) {
            EXPECT_EQ(facts.peak, 0) << facts.samples << " samples";
        } else {
            EXPECT_GE(facts.samples, static_cast<std::size_t>(0.8 * kClipSeconds * kSoundRate));
            EXPECT_GT(facts.peak, 4000) << "the sine at half volume";
        }
    }
}

}  // namespace
}  // namespace tess
