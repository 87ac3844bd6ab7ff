// PaintGradient at 1920 x 1080, every shape, mirrored and not. The goal is under 10 ms a
// gradient; "vs_fill" compares each with filling the same buffer with one colour, measured in
// the same run, so that the figure means the same on a slower machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "common/records.h"
#include "player/render/geometry/gradient.h"

namespace {

using tess::render::PaintGradient;
using tess::render::PixelBuffer;

// One full-HD buffer is used both for the gradient and for the fill reference.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Seconds per fill of a buffer of the same size, averaged over 200 rounds and computed only once.
// The colour changes every round and memory is clobbered each time, so no fill can be skipped as
// repeated or unused.
double SecondsPerFill() {
    static const double seconds = [] {
        std::vector<std::uint32_t> pixels(size_t(kWidth) * kHeight);
        constexpr int kRounds = 200;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRounds; ++i) {
            std::fill(pixels.begin(), pixels.end(), 0xFF000000u + i);
            benchmark::DoNotOptimize(pixels.data());
            benchmark::ClobberMemory();
        }
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        return elapsed.count() / kRounds;
    }();
    return seconds;
}

void BM_PaintGradient(benchmark::State& state) {
    // The first argument is the shape; a non-zero second argument adds shapeMirror to it. For
    // example, the pair {shape, 1} paints shape + shapeMirror.
    const long long shape = state.range(0) + (state.range(1) != 0 ? tess::shapeMirror : 0);
    std::vector<std::uint32_t> pixels(size_t(kWidth) * kHeight);
    PixelBuffer buffer{pixels.data(), kWidth, kHeight, kWidth};
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PaintGradient(buffer, 0x0000FF, 0xFFC000, shape);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    // The whole loop is timed by hand and divided by the round count. For example, 4 ms per paint
    // against a 0.5 ms fill gives a vs_fill of 8.
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    double perPaint = elapsed.count() / double(state.iterations());
    state.counters["ms"] = perPaint * 1000;
    state.counters["vs_fill"] = perPaint / SecondsPerFill();
}

// Registers each of the ten shapes twice, plain and mirrored, for 20 cases in all.
void Shapes(benchmark::internal::Benchmark* bench) {
    for (long long shape :
         {tess::shapeVerticalLine, tess::shapeHorizontalLine, tess::shapeCircle,
          tess::shapeRectangle, tess::shapeCornerTopLeft, tess::shapeCornerTopRight,
          tess::shapeCornerBottomLeft, tess::shapeCornerBottomRight, tess::shapeDiagonalUp,
          tess::shapeDiagonalDown}) {
        bench->Args({shape, 0});
        bench->Args({shape, 1});
    }
}

BENCHMARK(BM_PaintGradient)
    ->ArgNames({"shape", "mirror"})
    ->Apply(Shapes)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
