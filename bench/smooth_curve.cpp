#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "helpers/CustomMathUtils.h"

// The pole smooths its chain of points every frame; this is that call at pole sizes (12 points by default).
static void BM_MakeSmoothCurve(benchmark::State& state) {
    std::vector<glm::vec3> chain;
    for (int i = 0; i < state.range(0); ++i) chain.emplace_back(0.1f * i, std::sin(0.3f * i), 0.0f);
    const int smoothness = static_cast<int>(state.range(1));
    std::vector<glm::vec3> curve;
    for (auto _ : state) {
        CustomMathUtils::MakeSmoothCurve(chain, smoothness, curve);
        benchmark::DoNotOptimize(curve.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(curve.size()));
}
BENCHMARK(BM_MakeSmoothCurve)->Args({12, 1})->Args({12, 3})->Args({32, 2});
