// Small writers for the sample project's media, so that the sample is made here from nothing:
// a BMP, a PNG, an animated GIF and a WAV file, all painted or synthesised by code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tess::sample {

struct Rgb {
    uint8_t r, g, b;
};

// A picture as rows of pixels, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    Rgb& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// An animation frame: indices into a palette of at most 16 colours.
struct IndexedFrame {
    std::vector<uint8_t> indices;
};

std::vector<uint8_t> EncodeBmp(const Picture& picture);
std::vector<uint8_t> EncodePng(const Picture& picture);
std::vector<uint8_t> EncodeAnimatedGif(int width, int height, const std::vector<Rgb>& palette,
                                       const std::vector<IndexedFrame>& frames,
                                       int delayCentiseconds);
// 16-bit mono PCM.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate);

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tess::sample
