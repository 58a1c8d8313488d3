#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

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

// One set, committed and synced before it returns: what every saved-progress setter pays.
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
