#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/CountingAllocator.h"
#include "engine/render/DemoScene.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"

namespace {

// The target machine draws on two llvmpipe threads; a bigger machine would flatter the figure.
eq::GraphicsContext* Graphics() {
    static std::unique_ptr<eq::GraphicsContext> context = [] {
        setenv("LP_NUM_THREADS", "2", 0);
        eq::GraphicsOptions options;
        options.width = 720;
        options.height = 1280;
        options.offscreen = true;
        return eq::GraphicsContext::Create(options);
    }();
    return context.get();
}

struct DemoRun {
    eq::Scene scene;
    eq::GameLoop loop{scene};
    eq::Renderer renderer{*Graphics(), scene};
    eq::demo::DemoScene demo = eq::demo::BuildDemoScene(scene);
    eq::demo::Tube tube;
    int frame = 0;

    DemoRun() { eq::Time::Reset(); }
    // One frame: the pole rebuilt, the scene updated, drawn and finished on the GPU.
    void Frame() {
        tube.Build(*demo.pole->mesh(), 0.15f * static_cast<float>(frame++ % 20) / 20);
        loop.RunFrame(1.0f / 60);
        renderer.Render();
        Graphics()->Present();
    }
};

// The demo scene (lit primitives on a floor, rails, a pole, fog, sky, a looping spark burst) at 720x1280.
void BM_DemoSceneFrame720x1280(benchmark::State& state) {
    if (!Graphics()) return state.SkipWithError("no offscreen GLES context");
    DemoRun run;
    for (int i = 0; i < 10; ++i) run.Frame();
    for (auto _ : state) run.Frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoSceneFrame720x1280)->Unit(benchmark::kMillisecond)->UseRealTime();

// Rebuilding and drawing the 72-vertex pole tube every frame; "allocs/frame" must stay 0.
void BM_TubeRebuildAndDraw(benchmark::State& state) {
    if (!Graphics()) return state.SkipWithError("no offscreen GLES context");
    DemoRun run;
    for (int i = 0; i < 3; ++i) run.Frame();
    eq::test::AllocationCounter::count = 0;
    long frames = 0;
    for (auto _ : state) {
        eq::test::AllocationCounter::counting = true;
        run.tube.Build(*run.demo.pole->mesh(), 0.1f);
        run.renderer.Render();
        eq::test::AllocationCounter::counting = false;
        Graphics()->Present();
        ++frames;
    }
    state.counters["vertices"] = run.demo.pole->mesh()->vertexCount();
    state.counters["allocs/frame"] =
        static_cast<double>(eq::test::AllocationCounter::count.load()) / static_cast<double>(frames);
}
BENCHMARK(BM_TubeRebuildAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
