// The cost of settings reads at slideshow start-up (a dozen keys) and of one write, each shown
// against reading the same file's bytes once, measured in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "common/atomic_file.h"
#include "common/settings_store.h"

namespace {

constexpr const char* kApp = "Tessplay";

struct Store {
    Store() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tess-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? pattern : std::string();
        store = tess::MakeIniSettingsStore(folder);
        // A lived-in file: player options, a few threads with their temporary files.
        for (int i = 0; i < 12; ++i)
            store->Write(kApp, "frmConfigure", "Key" + std::to_string(i), std::to_string(i * 7));
        for (int thread = 0; thread < 4; ++thread)
            for (int file = 0; file < 10; ++file)
                store->Write(kApp, std::to_string(1000 + thread),
                             "/tmp/Tessavue/Tessplay/CRV" + std::to_string(100 + file) + ".jpg",
                             "2024-05-01 10:00:00");
    }
    ~Store() { std::filesystem::remove_all(folder); }

    // Nanoseconds for one whole read of the store's file: the floor any read must pay.
    double RawReadNanoseconds() const {
        constexpr int kRounds = 2000;
        std::string bytes;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRounds; ++i)
            tess::ReadWholeFile(folder + "/" + kApp + ".ini", bytes);
        const std::chrono::duration<double, std::nano> spent =
            std::chrono::steady_clock::now() - start;
        return spent.count() / kRounds;
    }

    std::string folder;
    std::unique_ptr<tess::SettingsStore> store;
};

using Clock = std::chrono::steady_clock;

// Wall time per operation, and how many whole-file reads it costs.
void Report(benchmark::State& state, Clock::time_point start, double rawRead,
            int operationsPerRound) {
    const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
    const double perOperation =
        spent.count() / (static_cast<double>(state.iterations()) * operationsPerRound);
    state.counters["wall_ns_per_op"] = perOperation;
    state.counters["raw_read_ns"] = rawRead;
    state.counters["x_raw_read"] = perOperation / rawRead;
}

void BM_ReadDozenKeys(benchmark::State& state) {
    Store fixture;
    const double rawRead = fixture.RawReadNanoseconds();
    const auto start = Clock::now();
    for (auto _ : state)
        for (int i = 0; i < 12; ++i)
            benchmark::DoNotOptimize(
                fixture.store->Read(kApp, "frmConfigure", "Key" + std::to_string(i), "0"));
    Report(state, start, rawRead, 12);
}
BENCHMARK(BM_ReadDozenKeys);

void BM_WriteOneKey(benchmark::State& state) {
    Store fixture;
    const double rawRead = fixture.RawReadNanoseconds();
    int round = 0;
    const auto start = Clock::now();
    for (auto _ : state)
        fixture.store->Write(kApp, "frmConfigure", "Key0", std::to_string(++round));
    Report(state, start, rawRead, 1);
}
BENCHMARK(BM_WriteOneKey)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
