// tessinfo --extract's names for 8,000 items of one stored name (goal: within a few times the
// reference), next to naming 8,000 items of different names, the reference of the same run.
// Quadratic numbering took about 6 s for the clashes; linear numbering stays near the reference.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>

#include "tools/tessinfo/safe_name.h"

namespace {

constexpr int kItems = 8000;

template <typename NameOf>
void NameItems(benchmark::State& state, NameOf nameOf) {
    for (auto _ : state) {
        std::unordered_set<std::string> written;
        tess::info::FreeNames names(
            [&written](const std::string& candidate) { return written.count(candidate) > 0; });
        for (int i = 0; i < kItems; ++i)
            written.insert(names.Next(nameOf(i)));
        benchmark::DoNotOptimize(written.size());
    }
}

void BM_DifferentNames(benchmark::State& state) {
    NameItems(state, [](int i) { return "picture " + std::to_string(i) + ".jpg"; });
}
BENCHMARK(BM_DifferentNames)->Unit(benchmark::kMillisecond);

void BM_OneNameClashing(benchmark::State& state) {
    NameItems(state, [](int) { return std::string("picture.jpg"); });
}
BENCHMARK(BM_OneNameClashing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
