// One frame of the pole: its simulation step and the tube rebuilt from the chain, for the costliest shipped
// template of each kind. The chain has a fixed number of points, so the pole's length does not change the
// work; it is measured long, bent by the character and resting on rails, as in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/CountingAllocator.h"
#include "pole/PoleComponents.h"
#include "pole/PoleVisual.h"
#include "pole/PoleVisualV2.h"

namespace {

constexpr float kLength = 8;
constexpr float kRailDistance = 1.85f;

// Rings times sides: what a frame of the pole costs.
int Work(const PoleVisualBase& pole) {
    const int points = (pole.widthResolution % 2 != 0 ? pole.widthResolution : pole.widthResolution + 1) + 1;
    return points * std::max(pole.smoothness, 1) * pole.pipeResolution;
}

struct PoleRun {
    eq::Scene scene;
    eq::Transform* visual = nullptr;
    PoleVisualBase* pole = nullptr;
    std::string path;
    int frame = 0;

    // The costliest template under "Poles" whose pole is of the given kind.
    explicit PoleRun(const std::type_info& kind) {
        eq::RegisterEngineComponents();
        RegisterPoleComponents();
        eq::Resources::SetRoot(EQ_SOURCE_ASSETS "/Resources");
        visual = scene.CreateGameObject("Visual")->transform();
        for (const std::string& name : eq::Resources::List("Poles", ".json")) {
            eq::GameObject* root = eq::Instantiate(eq::TemplateRef("Poles/" + name));
            auto* candidate = root ? root->GetComponent<PoleVisualBase>() : nullptr;
            if (!candidate || typeid(*candidate) != kind) continue;
            if (!pole || Work(*candidate) > Work(*pole)) {
                pole = candidate;
                path = "Poles/" + name;
            }
        }
        if (!pole) return;
        pole->Init(visual, kLength);
        pole->SetRailRestriction(kRailDistance);
    }

    // A frame: the character's visual bobs, the pole steps and rebuilds its tube.
    void Step() {
        visual->SetLocalPosition({0, -0.3f * std::abs(std::sin(0.05f * static_cast<float>(frame++))), 0});
        pole->Update();
    }
};

void PoleStep(benchmark::State& state, const std::type_info& kind) {
    PoleRun run(kind);
    if (!run.pole) return state.SkipWithError("no shipped pole template of this kind");
    for (int i = 0; i < 3; ++i) run.Step();  // the first frames grow the buffers
    eq::test::AllocationCounter::count = 0;
    long steps = 0;
    for (auto _ : state) {
        eq::test::AllocationCounter::counting = true;
        run.Step();
        eq::test::AllocationCounter::counting = false;
        ++steps;
    }
    state.SetLabel(run.path);
    const auto* mesh = run.pole->GetComponent<eq::MeshRenderer>()->mesh().get();
    state.counters["points"] = run.pole->PointCount();
    state.counters["vertices"] = mesh ? mesh->vertexCount() : 0;
    state.counters["allocs/step"] =
        static_cast<double>(eq::test::AllocationCounter::count.load()) / static_cast<double>(steps);
}

void BM_WavePoleStep(benchmark::State& state) {
    PoleStep(state, typeid(PoleVisual));
}
BENCHMARK(BM_WavePoleStep)->Unit(benchmark::kMicrosecond);

void BM_ElasticPoleStep(benchmark::State& state) {
    PoleStep(state, typeid(PoleVisualV2));
}
BENCHMARK(BM_ElasticPoleStep)->Unit(benchmark::kMicrosecond);

}  // namespace
