/*
 * Paints and synthesises the sample media in code: two gradient pictures, a checkerboard, an
 * eight-frame palette animation and a four-note chime. The media writers encode each one.
 * WriteSampleMedia writes them under the default names of SampleMediaNames, in a fixed order.
 */
#include "tools/sample/sample_media.h"

#include <cmath>
#include <numbers>

#include "tools/sample/media_writers.h"

namespace tess::sample {

namespace {

// Linear blend from a at t=0 to b at t=1, rounded half away from zero: Mix(255, 30, 0.5) is 142.5,
// which gives 143.
uint8_t Mix(int a, int b, double t) {
    return uint8_t(std::lround(a + (b - a) * t));
}

Picture Sunrise() {
    Picture p{640, 480, {}};
    p.pixels.resize(size_t(p.width) * size_t(p.height));
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // The sky fades from top to bottom. The sun disc has radius 90 and is centred at (320,
            // 336), on the horizon row.
            double t = double(y) / p.height;
            Rgb sky{Mix(255, 30, t), Mix(140, 40, t), Mix(60, 110, t)};
            double dx = x - p.width / 2.0, dy = y - p.height * 0.7;
            if (dx * dx + dy * dy < 90.0 * 90.0)
                sky = {255, 220, 90};
            // Tested after the disc, so the ground below row 336 hides the lower half of the sun.
            if (y > p.height * 0.7)
                sky = {Mix(40, 10, t), Mix(90, 40, t), Mix(50, 20, t)};
            p.At(x, y) = sky;
        }
    }
    return p;
}

Picture Lake() {
    Picture p{480, 320, {}};
    p.pixels.resize(size_t(p.width) * size_t(p.height));
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // wave runs over 0..1 and shades the water in diagonal bands; rows at or above 160 are
            // sky, whose red alone varies by row.
            double wave = std::sin(x / 18.0 + y / 9.0) * 0.5 + 0.5;
            bool water = y > p.height / 2;
            p.At(x, y) = water ? Rgb{Mix(20, 60, wave), Mix(80, 130, wave), Mix(150, 210, wave)}
                               : Rgb{Mix(170, 120, double(y) / p.height), 200, 235};
        }
    }
    return p;
}

Picture Backdrop() {
    Picture p{64, 64, {}};
    p.pixels.resize(size_t(p.width) * size_t(p.height));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.At(x, y) = ((x / 8 + y / 8) % 2) ? Rgb{40, 40, 70} : Rgb{60, 60, 100};
    return p;
}

std::vector<uint8_t> Spinner() {
    const int size = 96, frames = 8;
    // Only four colours; the GIF encoder pads the table to sixteen with black.
    std::vector<Rgb> palette = {{0, 0, 0}, {255, 255, 255}, {255, 200, 0}, {0, 160, 255}};
    std::vector<IndexedFrame> out;
    for (int f = 0; f < frames; ++f) {
        IndexedFrame frame;
        frame.indices.resize(size_t(size) * size);
        // Each frame turns the ball 45 degrees; with a 10-centisecond delay, one loop of eight
        // frames lasts 0.8 s.
        double angle = 2 * std::numbers::pi * f / frames;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                double dx = x - size / 2.0, dy = y - size / 2.0;
                double r = std::sqrt(dx * dx + dy * dy);
                uint8_t index = 0;
                // Later tests override earlier ones: the ring first, then the ball of radius 8
                // orbiting at 34, then the centre dot.
                if (r < 40 && r > 28)
                    index = 1;
                double bx = size / 2.0 + std::cos(angle) * 34,
                       by = size / 2.0 + std::sin(angle) * 34;
                if ((x - bx) * (x - bx) + (y - by) * (y - by) < 64)
                    index = 2;
                if (r < 10)
                    index = 3;
                frame.indices[size_t(y) * size + size_t(x)] = index;
            }
        }
        out.push_back(std::move(frame));
    }
    return EncodeAnimatedGif(size, size, palette, out, 10);
}

std::vector<uint8_t> Chime() {
    const int rate = 22050;
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    std::vector<int16_t> samples;
    for (double frequency : notes) {
        // Each note lasts rate/4 = 5512 samples, about a quarter second, and decays by exp(-6t) to
        // about 0.22 of its start; the 12000 peak stays inside int16.
        for (int i = 0; i < rate / 4; ++i) {
            double t = double(i) / rate;
            double envelope = std::exp(-6.0 * t);
            samples.push_back(
                int16_t(12000 * envelope * std::sin(2 * std::numbers::pi * frequency * t)));
        }
    }
    return EncodeWav(samples, rate);
}

}  // namespace

// The folder must exist. A write failure throws from WriteBytes, and files written before it stay
// in place.
SampleMediaNames WriteSampleMedia(const std::string& folder) {
    SampleMediaNames names;
    WriteBytes(folder + "/" + names.sunrise, EncodeBmp(Sunrise()));
    WriteBytes(folder + "/" + names.lake, EncodePng(Lake()));
    WriteBytes(folder + "/" + names.spinner, Spinner());
    WriteBytes(folder + "/" + names.chime, Chime());
    WriteBytes(folder + "/" + names.backdrop, EncodeBmp(Backdrop()));
    return names;
}

}  // namespace tess::sample
