// What loading the design costs at start-up: reading one cohort file, and the whole first load of the
// cohort (registry, catalogues, every cohort the catalogue lists, the resolved designs) from a cold cache.
#include <vector>

#include <benchmark/benchmark.h>

#include "design/DesignData.h"
#include "core/SavedData.h"
#include "design/CohortSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace {

void BM_ReadMainCohortFile(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<eq::AssetError> errors;
        benchmark::DoNotOptimize(eq::Resources::Read<CohortDesign>("Settings/Cohorts/Main", errors));
    }
}
BENCHMARK(BM_ReadMainCohortFile)->Unit(benchmark::kMicrosecond);

void BM_FirstCohortLoadFromColdCache(benchmark::State& state) {
    eq::Log::SetEnabled(false);  // "Loaded Cohort" is logged on every load
    for (auto _ : state) {
        eq::Resources::ClearCache();
        DesignData::ResetForTests();
        SavedData::ResetForTests();
        DesignData::CohortSettings().LoadCohort("Main");
        benchmark::DoNotOptimize(DesignData::LoadedCohort());
    }
    eq::Log::SetEnabled(true);
}
BENCHMARK(BM_FirstCohortLoadFromColdCache)->Unit(benchmark::kMillisecond);

void BM_CohortSwitchWithWarmCache(benchmark::State& state) {
    eq::Log::SetEnabled(false);
    DesignData::CohortSettings().LoadCohort("Main");
    for (auto _ : state) {
        DesignData::CohortSettings().LoadCohort(state.iterations() % 2 ? "Main" : "ElasticPole");
        benchmark::DoNotOptimize(DesignData::LoadedCohort());
    }
    eq::Log::SetEnabled(true);
}
BENCHMARK(BM_CohortSwitchWithWarmCache)->Unit(benchmark::kMicrosecond);

}  // namespace
