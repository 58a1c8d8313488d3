// This program replaces operator new and delete to count allocations. Once GCC inlines the replaced
// delete into library code it takes its free() for a mismatch with new, so that check is off here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Spline.h"
#include "engine/anim/Tween.h"

// Counts heap allocations so the tween benchmark can report how many one Advance makes.
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

// The shape of a designer's acceleration curve: a few keys with tangents.
void BM_CurveEvaluate(benchmark::State& state) {
    const eq::AnimationCurve curve(
        {{0, 0, 0, 2}, {0.3f, 0.5f, 1.2f, 1.2f}, {0.7f, 0.9f, 0.4f, 0.4f}, {1, 1, 0, 0}});
    float t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        t = t >= 1 ? 0 : t + 0.001f;
    }
}
BENCHMARK(BM_CurveEvaluate);

void BM_EaseValueEveryEase(benchmark::State& state) {
    const auto eases = EnumNames(eq::Ease{});
    float t = 0;
    for (auto _ : state) {
        for (const auto& [ease, name] : eases) benchmark::DoNotOptimize(eq::EaseValue(ease, t));
        t = t >= 1 ? 0 : t + 0.001f;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(eases.size()));
}
BENCHMARK(BM_EaseValueEveryEase);

// Steady state: the tweens run far longer than the measurement, so no slot is freed or taken.
void BM_TweenAdvance(benchmark::State& state) {
    eq::TweenRunner runner;
    float sink = 0;
    const long beforeStart = g_allocations.load();
    for (int i = 0; i < state.range(0); ++i) {
        eq::Tween tween{.from = 0, .to = 1, .duration = 1e9f, .ease = static_cast<eq::Ease>(i % 31)};
        tween.onUpdate = [&sink](float v) { sink += v; };
        runner.Start(std::move(tween));
    }
    state.counters["allocs_per_start"] =
        static_cast<double>(g_allocations.load() - beforeStart) / static_cast<double>(state.range(0));
    runner.Advance(0.016f, 0.016f);
    const long before = g_allocations.load();
    for (auto _ : state) runner.Advance(0.016f, 0.016f);
    benchmark::DoNotOptimize(sink);
    state.counters["allocs_per_advance"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenAdvance)->Arg(10)->Arg(1000);

// A level path: 30 layers of three nodes with curved handles.
eq::Spline LevelPath() {
    eq::Spline spline;
    for (int i = 0; i < 90; ++i)
        spline.AddNode({{static_cast<float>(i % 2) * 3, 0, static_cast<float>(i) * 10}, {1, 0, 3}});
    return spline;
}

void BM_SplineSampleAtDistance(benchmark::State& state) {
    const eq::Spline spline = LevelPath();
    const float length = spline.Length();
    float distance = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spline.SampleAtDistance(distance));
        distance = distance >= length ? 0 : distance + 0.37f;
    }
}
BENCHMARK(BM_SplineSampleAtDistance);

// What building the level path costs once its nodes are in.
void BM_SplineRebuildTable(benchmark::State& state) {
    eq::Spline spline = LevelPath();
    const eq::SplineNode first = spline.Node(0);
    for (auto _ : state) {
        spline.SetNode(0, first);
        benchmark::DoNotOptimize(spline.Length());
    }
}
BENCHMARK(BM_SplineRebuildTable);

}  // namespace
