// Small sound files made by the tests themselves: PCM containers written byte by byte, a short
// MIDI tune, and compressed formats encoded by GStreamer when the encoder exists.
#pragma once

#include <gst/gst.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/media_fixtures.h"

namespace tess {

inline constexpr int kFixtureRate = 8000;

// A 440 Hz tone, 16-bit mono.
inline std::vector<int16_t> Tone(double seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * kFixtureRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / kFixtureRate));
    return samples;
}

class ByteWriter {
  public:
    void Text(const std::string& text) { bytes_ += text; }
    void Le(uint64_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes_ += static_cast<char>(value >> (8 * i));
    }
    void Be(uint64_t value, int size) {
        for (int i = size - 1; i >= 0; --i)
            bytes_ += static_cast<char>(value >> (8 * i));
    }
    void Samples(const std::vector<int16_t>& samples, bool bigEndian) {
        for (int16_t sample : samples)
            bigEndian ? Be(static_cast<uint16_t>(sample), 2) : Le(static_cast<uint16_t>(sample), 2);
    }
    // An 80-bit IEEE extended number, as AIFF stores its sample rate.
    void Extended(uint32_t whole) {
        int exponent = 31;
        while (!(whole >> exponent))
            --exponent;
        Be(16383 + exponent, 2);
        Be(static_cast<uint64_t>(whole) << (63 - exponent), 8);
    }
    size_t Size() const { return bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }
    void Save(const std::string& path) const { std::ofstream(path, std::ios::binary) << bytes_; }

  private:
    std::string bytes_;
};

// `declaredSeconds` lets a header promise more than the data holds.
inline void WriteWav(const std::string& path, double seconds, double declaredSeconds = 0) {
    auto samples = Tone(seconds);
    uint32_t dataSize = static_cast<uint32_t>(
        2 * (declaredSeconds > 0 ? declaredSeconds * kFixtureRate : samples.size()));
    ByteWriter out;
    out.Text("RIFF");
    out.Le(36 + dataSize, 4);
    out.Text("WAVEfmt ");
    out.Le(16, 4);
    out.Le(1, 2);  // PCM
    out.Le(1, 2);  // mono
    out.Le(kFixtureRate, 4);
    out.Le(kFixtureRate * 2, 4);
    out.Le(2, 2);
    out.Le(16, 2);
    out.Text("data");
    out.Le(dataSize, 4);
    out.Samples(samples, false);
    out.Save(path);
}

// AIFF, or AIFF-C with uncompressed ("NONE") samples.
inline void WriteAiff(const std::string& path, double seconds, bool compressedForm) {
    auto samples = Tone(seconds);
    ByteWriter chunks;
    if (compressedForm) {
        chunks.Text("FVER");
        chunks.Be(4, 4);
        chunks.Be(0xA2805140, 4);
    }
    const std::string compressionName = "\x0enot compressed";  // a Pascal string, even length
    chunks.Text("COMM");
    chunks.Be(compressedForm ? 18 + 4 + compressionName.size() + 1 : 18, 4);
    chunks.Be(1, 2);
    chunks.Be(samples.size(), 4);
    chunks.Be(16, 2);
    chunks.Extended(kFixtureRate);
    if (compressedForm) {
        chunks.Text("NONE");
        chunks.Text(compressionName);
        chunks.Be(0, 1);
    }
    chunks.Text("SSND");
    chunks.Be(8 + 2 * samples.size(), 4);
    chunks.Be(0, 4);
    chunks.Be(0, 4);
    chunks.Samples(samples, true);
    ByteWriter out;
    out.Text("FORM");
    out.Be(4 + chunks.Size(), 4);
    out.Text(compressedForm ? "AIFC" : "AIFF");
    out.Text(chunks.Bytes());
    out.Save(path);
}

// Sun/NeXT audio (.au, .snd): 16-bit linear PCM.
inline void WriteAu(const std::string& path, double seconds) {
    auto samples = Tone(seconds);
    ByteWriter out;
    out.Text(".snd");
    out.Be(24, 4);
    out.Be(2 * samples.size(), 4);
    out.Be(3, 4);
    out.Be(kFixtureRate, 4);
    out.Be(1, 4);
    out.Samples(samples, true);
    out.Save(path);
}

// A one-track tune of two half-second notes at the default tempo: 1 s.
inline std::string MidiTune() {
    const std::string track = {'\x00', '\xC0', '\x00',                  // piano
                               '\x00', '\x90', '\x3C', '\x64',          // C4 on
                               '\x83', '\x60', '\x80', '\x3C', '\x40',  // 480 ticks later off
                               '\x00', '\x90', '\x40', '\x64',          // E4 on
                               '\x83', '\x60', '\x80', '\x40', '\x40',  // off
                               '\x00', '\xFF', '\x2F', '\x00'};         // end of track
    ByteWriter out;
    out.Text("MThd");
    out.Be(6, 4);
    out.Be(0, 2);
    out.Be(1, 2);
    out.Be(480, 2);
    out.Text("MTrk");
    out.Be(track.size(), 4);
    out.Text(track);
    return out.Bytes();
}

// Standard MIDI, or the same wrapped in a RIFF "RMID" file.
inline void WriteMidi(const std::string& path, bool riffWrapped) {
    std::string tune = MidiTune();
    if (!riffWrapped) {
        std::ofstream(path, std::ios::binary) << tune;
        return;
    }
    const size_t padding = tune.size() % 2;  // chunks keep even offsets; the size excludes it
    ByteWriter out;
    out.Text("RIFF");
    out.Le(12 + tune.size() + padding, 4);
    out.Text("RMIDdata");
    out.Le(tune.size(), 4);
    out.Text(tune);
    out.Text(std::string(padding, '\0'));
    out.Save(path);
}

inline bool HasElement(const char* name) {
    GstElementFactory* factory = gst_element_factory_find(name);
    if (!factory)
        return false;
    gst_object_unref(factory);
    return true;
}

// A tone of `seconds` through "audiotestsrc ! <encoder> ! filesink".
inline bool EncodeTone(const std::string& path, double seconds, const std::string& encoder) {
    const int perBuffer = 800;
    return testing::RunPipeline(QString::fromStdString(
        "audiotestsrc num-buffers=" +
        std::to_string(static_cast<int>(seconds * 44100 / perBuffer)) + " samplesperbuffer=" +
        std::to_string(perBuffer) + " ! audio/x-raw,rate=44100,channels=1 ! audioconvert ! " +
        encoder + " ! filesink location=\"" + path + "\""));
}

}  // namespace tess
