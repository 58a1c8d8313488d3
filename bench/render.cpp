#include <time.h>

#include <cstdlib>
#include <memory>

#include <GLES3/gl3.h>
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

// CPU time of the whole process, the GL driver's threads included: a figure that the other work on a
// busy machine does not distort the way it distorts wall time.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct DemoRun {
    eq::Scene scene;
    eq::GameLoop loop{scene};
    eq::Renderer renderer{*Graphics(), scene};
    eq::demo::DemoScene demo = eq::demo::BuildDemoScene(scene);
    eq::demo::Tube tube;
    int frame = 0;

    DemoRun() { eq::Time::Reset(); }
    // One frame: the pole rebuilt, the scene updated, drawn and presented; reading one pixel back waits
    // for the software GPU to finish, so the frame's whole cost is measured.
    void Frame() {
        tube.Build(*demo.pole->mesh(), 0.15f * static_cast<float>(frame++ % 20) / 20);
        loop.RunFrame(1.0f / 60);
        renderer.Render();
        Graphics()->Present();
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    unsigned char pixel[4] = {};
};

// The demo scene (lit primitives on a floor, rails, a pole, fog, sky, a looping spark burst) at 720x1280.
// Argument: the light's shadows (0 none, 1 hard, 2 soft).
void BM_DemoSceneFrame720x1280(benchmark::State& state) {
    if (!Graphics()) return state.SkipWithError("no offscreen GLES context");
    DemoRun run;
    run.demo.light->shadows = static_cast<eq::LightShadows>(state.range(0));
    for (int i = 0; i < 10; ++i) run.Frame();
    const double cpuStart = ProcessSeconds();
    for (auto _ : state) run.Frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["process_cpu_ms/frame"] = (ProcessSeconds() - cpuStart) * 1000 / frames;
}
BENCHMARK(BM_DemoSceneFrame720x1280)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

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
