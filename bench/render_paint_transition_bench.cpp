// One transition frame at 1920 x 1080 as the player paints it: the old slide, the new slide
// and the covers. A transition needs 25 frames in its half second, so a frame must take well
// under 20 ms; "vs_copy" compares a frame with one plain copy of the slide, measured in the
// same run.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <memory>

#include "player/render/paint/transition_player.h"

namespace {

using namespace tess::render;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

QImage Slide(QColor colour) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

double SecondsPerCopy() {
    static const double seconds = [] {
        QImage source = Slide(Qt::red);
        QImage target = Slide(Qt::black);
        constexpr int kRounds = 100;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRounds; ++i) {
            QPainter painter(&target);
            painter.drawImage(QPoint(0, 0), source);
        }
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        return elapsed.count() / kRounds;
    }();
    return seconds;
}

void BM_TransitionFrame(benchmark::State& state) {
    auto effect = static_cast<TransitionEffect>(state.range(0));
    auto now = std::make_shared<double>(0.0);
    TransitionPlayer player(
        effect, Slide(Qt::red), Slide(Qt::blue), 15, QRect(600, 900, 700, 80), [] { return 0.5; },
        [now] { return *now; });
    QImage target = Slide(Qt::black);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A frame in the middle of the effect, where the most is drawn.
        *now = 0.2;
        QPainter painter(&target);
        player.PaintFrame(painter);
    }
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    double perFrame = elapsed.count() / double(state.iterations());
    state.counters["ms"] = perFrame * 1000;
    state.counters["vs_copy"] = perFrame / SecondsPerCopy();
    state.SetLabel(std::string(TransitionName(effect)));
}

BENCHMARK(BM_TransitionFrame)
    ->DenseRange(2, kTransitionEffectCount - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
