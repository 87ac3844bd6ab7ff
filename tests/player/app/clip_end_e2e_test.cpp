// Slides that finish their clip, in a built show on a private X server, watched through the
// trace log: an animated GIF moves on after one pass of its animation, a clip at its end, a still
// picture after the default time; a clip's sound goes where the music goes, and nowhere when the
// viewer has muted the show; the clip and picture formats of today's cameras play.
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
                                const std::string& audioOutput,
                                const std::string& player = TESS_BIN_DIR "/tessplay") {
        std::filesystem::remove(env_.Trace());
        ShowContent content;
        content.Slides = {first, {"still.jpg", JpegBytes(Qt::green), "100"}};
        content.OptionLines = {"FileType:2"};
        content.ComponentLines = componentLines;
        const std::string show = scratch_.File("Show.exe");
        testing::BuildShow(player, show, content);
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

TEST_F(ClipEndRun, AStillPictureSetToFinishItsClipShowsForTheDefaultTime) {
    // A still has no clip to finish: it takes the default slide time instead of staying for
    // good. tessflash shows a GIF with the picture host.
    struct Case {
        const char* player;
        testing::SlideContent slide;
    } cases[] = {
        {TESS_BIN_DIR "/tessplay", {"photo.jpg", JpegBytes(Qt::red), kFinishClip}},
        {TESS_BIN_DIR "/tessflash",
         {"spin.gif", testing::MakeGif(16, 16, 3, true, 100).toStdString(), kFinishClip}},
    };
    const double defaultSeconds = std::stod(std::string(kDefaultSlideTime));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slide.Name);
        const double seconds =
            SecondsToSecondSlide(c.slide, kindPicture, {}, "fakesink sync=true", c.player);
        EXPECT_GE(seconds, defaultSeconds - 0.2);
        EXPECT_LT(seconds, defaultSeconds + 3.0);
    }
}

TEST_F(ClipEndRun, TodaysClipAndPictureFormatsPlay) {
    struct Format {
        const char* name;
        const char* encoderAndMuxer;  // empty for pictures
        const char* pictureFormat;
    } formats[] = {
        {"a.mp4", "x264enc ! mp4mux", nullptr},
        {"b.m4v", "x264enc ! mp4mux", nullptr},
        {"c.mkv", "vp8enc ! matroskamux", nullptr},
        {"d.webm", "vp8enc ! webmmux", nullptr},
        {"e.ogv", "theoraenc ! oggmux", nullptr},
        {"f.webp", nullptr, "WEBP"},
        {"g.tif", nullptr, "TIFF"},
        {"h.tiff", nullptr, "TIFF"},
    };
    ShowContent content;
    int clips = 0;
    for (const Format& f : formats) {
        std::string bytes;
        if (f.encoderAndMuxer) {
            const std::string path = scratch_.File(f.name);
            QString error;
            ASSERT_TRUE(testing::RunPipeline(
                QString::fromStdString(
                    "videotestsrc num-buffers=10 ! video/x-raw,width=64,height=48,framerate=25/1"
                    " ! " +
                    std::string(f.encoderAndMuxer) + " ! filesink location=" + path),
                &error))
                << f.name << ": " << error.toStdString();
            bytes = ReadText(path);
            ++clips;
        } else {
            bytes = testing::PictureBytes(f.pictureFormat, Qt::cyan, 64, 48);
        }
        ASSERT_FALSE(bytes.empty()) << f.name;
        content.Slides.push_back({f.name, bytes, f.encoderAndMuxer ? kFinishClip : "1"});
    }
    const int last = static_cast<int>(content.Slides.size());
    content.Slides.push_back({"end.jpg", JpegBytes(Qt::green), "100"});
    content.OptionLines = {"FileType:2"};
    content.ComponentLines = {"LoadMediaPlayer:0"};
    const std::string show = scratch_.File("Formats.exe");
    testing::BuildShow(TESS_BIN_DIR "/tessplay", show, content);
    auto variables = env_.Variables(Display());
    variables["TESSAVUE_AUDIO_SINK"] = "fakesink sync=true";
    const pid_t pid = testing::Spawn({show}, variables);
    ASSERT_GT(pid, 0);
    const auto end = env_.WaitForTrace({"slide", "index=" + std::to_string(last)}, 60000ms);
    EXPECT_TRUE(testing::XDoTool(Display(), {"key", "Escape"}));
    EXPECT_EQ(testing::WaitFor(pid, 10000ms), 0);
    const std::string trace = ReadText(env_.Trace());
    ASSERT_TRUE(end) << trace;
    EXPECT_TRUE(env_.TraceLines("failed").empty()) << trace;
    int clipHosts = 0;
    int pictureHosts = 0;
    for (const std::string& line : env_.TraceLines("host")) {
        clipHosts +=
            line.find("kind=" + std::to_string(kindMediaPlayer) + " ") != std::string::npos;
        pictureHosts += line.find("kind=" + std::to_string(kindPicture) + " ") != std::string::npos;
    }
    EXPECT_EQ(clipHosts, clips) << trace;
    EXPECT_GE(pictureHosts, 3) << trace;
}

}  // namespace
}  // namespace tess
