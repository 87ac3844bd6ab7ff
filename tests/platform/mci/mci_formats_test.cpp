// Every extension the maker offers for music, played through the real routine.
#include <gtest/gtest.h>

#include <functional>

#include "platform/mci/gstreamer_mci.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/mci_waits.h"
#include "tests/support/scratch_folder.h"

namespace tess {
namespace {

using namespace std::chrono_literals;

// Makes the fixture; an empty answer or a text naming what is missing.
using Maker = std::function<std::string(const std::string& path)>;

// Pcm wraps a writer that needs no GStreamer plugin, so the returned Maker reports success with an
// empty string as soon as the file is written.
Maker Pcm(std::function<void(const std::string&)> write) {
    return [write](const std::string& path) {
        write(path);
        return std::string();
    };
}

// Encoded tries each encoder pipeline in the given order and stops at the first one that
// EncodeTone reports as working; later entries are fallbacks, as with the two mp2 encoders.
Maker Encoded(std::vector<std::string> encoders) {
    return [encoders](const std::string& path) {
        for (const std::string& encoder : encoders) {
            if (EncodeTone(path, 1.0, encoder))
                return std::string();
        }
        // The skip message names only the first encoder, and front() is read here, so every
        // Encoded entry lists at least one encoder.
        return "no working encoder among: " + encoders.front();
    };
}

// Both the MIDI parser and one of the two synthesiser elements must exist; if either side is
// missing, a skip reason is returned before any file is written. riffWrapped is true only for the
// rmi extension.
Maker Midi(bool riffWrapped) {
    return [riffWrapped](const std::string& path) {
        if (!HasElement("midiparse") || !(HasElement("fluiddec") || HasElement("wildmididec")))
            return std::string("no MIDI synthesiser (gstreamer1.0-plugins-bad)");
        WriteMidi(path, riffWrapped);
        return std::string();
    };
}

struct Format {
    const char* extension;
    Maker make;
};

// Each extension gets its own row even where two share a writer (aiff and aif, au and snd), so
// each file name is played separately.
const Format kFormats[] = {
    {"wav", Pcm([](auto& p) { WriteWav(p, 1.0); })},
    {"aiff", Pcm([](auto& p) { WriteAiff(p, 1.0, false); })},
    {"aif", Pcm([](auto& p) { WriteAiff(p, 1.0, false); })},
    {"aifc", Pcm([](auto& p) { WriteAiff(p, 1.0, true); })},
    {"au", Pcm([](auto& p) { WriteAu(p, 1.0); })},
    {"snd", Pcm([](auto& p) { WriteAu(p, 1.0); })},
    {"mp3", Encoded({"lamemp3enc"})},
    {"mp2", Encoded({"avenc_mp2", "twolamemp2enc"})},
    {"wma", Encoded({"avenc_wmav2 ! avmux_asf", "avenc_wmav1 ! avmux_asf"})},
    {"wm", Encoded({"avenc_wmav2 ! avmux_asf"})},
    {"mid", Midi(false)},
    {"midi", Midi(false)},
    {"rmi", Midi(true)},
};

class MciFormatTest : public ::testing::TestWithParam<Format> {
  protected:
    // Runs once before any parameter instance, because the Makers query elements and encode
    // through GStreamer.
    static void SetUpTestSuite() { gst_init(nullptr, nullptr); }
};

TEST_P(MciFormatTest, PlaysToTheEnd) {
    ScratchFolder folder;
    std::string song = folder / (std::string("song.") + GetParam().extension);
    // An empty answer means the file was written; any text is a reason to skip the case rather
    // than fail it.
    std::string missing = GetParam().make(song);
    if (!missing.empty())
        GTEST_SKIP() << missing;

    GstreamerMci mci{kFakeSink};
    ASSERT_EQ(mci.Send(mciOpenAndPlay, song, 1), 0) << mci.LastErrorText();
    const double length = mci.Send(mciLength, "", 1);
    // A one-second fixture must report a length between 850 and 1150.
    EXPECT_NEAR(length, 1000, 150);
    ASSERT_TRUE(WaitForEnd(mci, 1, 5s));
    // Once playback has ended, the position must equal the reported length exactly, not just come
    // close.
    EXPECT_EQ(mci.Send(mciPosition, "", 1), length);
    EXPECT_TRUE(mci.LastErrorText().empty()) << mci.LastErrorText();
}

// Each case is named by its extension, giving names like
// MusicExtensions/MciFormatTest.PlaysToTheEnd/mp3.
INSTANTIATE_TEST_SUITE_P(MusicExtensions, MciFormatTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.extension); });

// A synthesiser without a sound font plays silence to the end, so the test above cannot tell.
TEST(MidiSynthesis, TheTuneIsAudible) {
    // This plain TEST has no share in MciFormatTest's suite setup, so it initialises GStreamer
    // itself.
    gst_init(nullptr, nullptr);
    ScratchFolder folder;
    std::string tune = folder / "tune.mid";
    // Uses the same Maker as the mid row, so the skip follows the same plugin check.
    if (!Midi(false)(tune).empty())
        GTEST_SKIP() << "no MIDI synthesiser";
    std::string rendered = folder / "tune.raw";
    // Decodes to signed 16-bit little-endian mono, the layout the loop below assumes when it pairs
    // bytes.
    ASSERT_TRUE(testing::RunPipeline(
        QString::fromStdString("filesrc location=\"" + tune +
                               "\" ! decodebin ! audioconvert ! "
                               "audio/x-raw,format=S16LE,channels=1 ! filesink location=\"" +
                               rendered + "\"")));
    std::string bytes = ReadTextFile(rendered);
    int peak = 0;
    // Each sample is two bytes with the low byte first, and the i + 1 bound drops a trailing odd
    // byte. For example, bytes 0x10, 0xFF make 0xFF10, which as int16_t is -240, so the peak
    // becomes at least 240.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t sample = static_cast<int16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    // The check counts bytes, not samples: 44100 bytes are 22050 mono samples.
    EXPECT_GT(bytes.size(), 44100u) << "about a second of sound";
    // A peak of 100 out of 32767 is enough to tell any audible tone from silence.
    EXPECT_GT(peak, 100) << "silence: is a General MIDI sound font installed?";
}

}  // namespace
}  // namespace tess
