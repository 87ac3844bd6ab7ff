// A clip's sound in the video host: it goes to the audio output the music uses, a muted clip
// has no output at all, and a clip of sound alone lasts as long as it plays either way.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QElapsedTimer>
#include <string>

#include "common/records.h"
#include "platform/mci/audio_output.h"
#include "player/render/hosts/video_host.h"
#include "tests/support/media_fixtures.h"

namespace tess::render {
namespace {

using testing::OffscreenApp;
using testing::WaitFor;

const std::string kOutputVariable(kAudioSinkVariable);

class ClipAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        OffscreenApp();
        SetDecoderProgram(TESS_BIN_DIR "/tessdecode");
        area_ = std::make_unique<QWidget>();
    }
    void TearDown() override { unsetenv(kOutputVariable.c_str()); }

    // A WAV of one second of a sine.
    QString Tone() {
        const QString path = dir_.filePath("tone.wav");
        QString error;
        EXPECT_TRUE(testing::RunPipeline(
            "audiotestsrc num-buffers=10 samplesperbuffer=800 wave=sine ! "
            "audio/x-raw,format=S16LE,rate=8000,channels=1 ! wavenc ! filesink location=\"" +
                path + "\"",
            &error))
            << error.toStdString();
        return path;
    }

    QTemporaryDir dir_;
    std::unique_ptr<QWidget> area_;
};

TEST_F(ClipAudioTest, SoundAloneLastsItsLengthMutedOrNot) {
    setenv(kOutputVariable.c_str(), "fakesink sync=true", 1);
    const QString tone = Tone();
    for (const bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "heard");
        VideoHost host(area_.get(), kindMediaPlayer, "MediaPlayer");
        bool ended = false;
        host.ClipFinished = [&] { ended = true; };
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(host.Load({tone, muted, true})) << host.LastError().toStdString();
        EXPECT_EQ(host.NaturalPixels(), QSize(0, 0));
        ASSERT_TRUE(WaitFor([&] { return ended; }, 10.0));
        EXPECT_GE(clock.elapsed(), 900) << "a one-second clip ended early";
    }
}

TEST_F(ClipAudioTest, ABadAudioOutputFailsTheClipUnlessItIsMuted) {
    setenv(kOutputVariable.c_str(), "no_such_output_element", 1);
    const QString tone = Tone();
    VideoHost heard(area_.get(), kindMediaPlayer, "MediaPlayer");
    EXPECT_FALSE(heard.Load({tone, false, true}));
    EXPECT_TRUE(heard.LastError().startsWith("Bad audio output \"no_such_output_element\""))
        << heard.LastError().toStdString();
    VideoHost muted(area_.get(), kindMediaPlayer, "MediaPlayer");
    EXPECT_TRUE(muted.Load({tone, true, true})) << muted.LastError().toStdString();
}

}  // namespace
}  // namespace tess::render
