#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// A store file in a fresh temporary folder (on disk, so syncs cost what they cost), removed afterwards.
class TemporaryStore {
public:
    TemporaryStore() {
        std::string pattern = (fs::temp_directory_path() / "eq-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        dir_ = pattern;
        opened_ = eq::PlayerPrefs::Open(dir_ / "prefs.db");
    }
    ~TemporaryStore() {
        eq::PlayerPrefs::Close();
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }
    bool Opened() const { return opened_; }

private:
    fs::path dir_;
    bool opened_ = false;
};

// One set, committed before it returns: what every saved-progress setter pays.
void BM_CommittedSetInt(benchmark::State& state) {
    TemporaryStore store;
    if (!store.Opened()) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    int value = 0;
    for (auto _ : state) eq::PlayerPrefs::SetInt("SoftCurrency", ++value);
}
BENCHMARK(BM_CommittedSetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every set timed on its own, for the slowest ones a frame would notice: now and then a commit also copies
// the log into the database.
void BM_CommittedSetIntSpread(benchmark::State& state) {
    TemporaryStore store;
    if (!store.Opened()) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        eq::PlayerPrefs::SetInt("SoftCurrency", ++value);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double fraction) {
        return micros[static_cast<std::size_t>(fraction * (micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_CommittedSetIntSpread)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The full sync at the end of a level, after one set.
void BM_FlushAfterASet(benchmark::State& state) {
    TemporaryStore store;
    if (!store.Opened()) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        eq::PlayerPrefs::SetInt("SoftCurrency", ++value);
        eq::PlayerPrefs::Flush();
    }
}
BENCHMARK(BM_FlushAfterASet)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A read through the cached statement; no disk access once the page is cached.
void BM_GetInt(benchmark::State& state) {
    TemporaryStore store;
    if (!store.Opened()) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    eq::PlayerPrefs::SetInt("SoftCurrency", 42);
    for (auto _ : state) benchmark::DoNotOptimize(eq::PlayerPrefs::GetInt("SoftCurrency"));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
