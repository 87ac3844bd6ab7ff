// The cost of the engine's timer ticks with fake hosts: the 100 ms tick between full ticks, a
// full tick that changes nothing, and a full tick that changes the slide (the reference: the
// idle ticks should cost a small fraction of it). At ten ticks a second, even 10 us per tick
// would be 0.01% of a core.
#include <benchmark/benchmark.h>

#include "tests/player/engine/engine_fakes.h"

using namespace tess;
using namespace tess::testing;

namespace {

void Prepare(EngineRig& rig, const char* time, bool music) {
    rig.AddSlides(20, time);
    if (music) {
        rig.AddSongs(3);
        for (int i = 0; i < 3; ++i)
            rig.Music.LengthMs["tmp/m" + std::to_string(i) + ".mp3"] = 1e12;
    }
    rig.Mode.Slideshow = true;
    rig.Start();
    rig.Run(5);
}

void BM_TickBetweenFullTicks(benchmark::State& state) {
    EngineRig rig;
    Prepare(rig, "600", true);
    const double at = rig.Engine->LastPollAt() + 0.3;
    rig.Clock.Set(at);
    for (auto _ : state)
        rig.Engine->Tick();
    benchmark::DoNotOptimize(rig.Engine->LastPollAt());
}
BENCHMARK(BM_TickBetweenFullTicks);

void BM_QuietFullTick(benchmark::State& state) {
    EngineRig rig;
    Prepare(rig, "1000000", true);
    double at = rig.Clock.Now();
    long long ticks = 0;
    for (auto _ : state) {
        at += 1.0;
        if (at >= 80000)
            at = 1000;  // stay clear of midnight, which changes the slide
        rig.Clock.Set(at);
        rig.Engine->Tick();
        if (++ticks % 4096 == 0) {
            state.PauseTiming();
            rig.Music.Calls.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_QuietFullTick);

void BM_FullTickWithSlideChange(benchmark::State& state) {
    EngineRig rig;
    Prepare(rig, "0", false);
    double at = rig.Clock.Now();
    long long ticks = 0;
    for (auto _ : state) {
        at += 1.0;
        if (at >= 80000)
            at = 1000;
        rig.Clock.Set(at);
        rig.Engine->Tick();
        if (++ticks % 4096 == 0) {
            state.PauseTiming();
            rig.View.LoadedFiles.clear();
            rig.View.Transitions.clear();
            rig.Media.SlideLoads.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FullTickWithSlideChange);

}  // namespace

BENCHMARK_MAIN();
