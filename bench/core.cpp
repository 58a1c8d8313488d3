/*
 * Measures what the game loop spends on updating a scene's components, whose own work is one
 * multiply and add.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

struct Spinner : eq::Component {
    float angle = 0;
    void Update() override { angle += 90.0f * eq::Time::deltaTime(); }
};

// One headless frame of 1,000 objects, each with one per-frame component.
void BM_HeadlessFrame1000Objects(benchmark::State& state) {
    eq::Time::Reset();
    eq::Scene scene;
    eq::GameLoop loop(scene);
    for (int i = 0; i < 1000; ++i) scene.CreateGameObject("spinner")->AddComponent<Spinner>();
    // Run before timing starts, so one-off work in the new objects' first frame stays out of the
    // measurement.
    loop.RunFrame(1.0f / 60);
    for (auto _ : state) loop.RunFrame(1.0f / 60);
}
BENCHMARK(BM_HeadlessFrame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
