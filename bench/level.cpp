// Building a level from the shipped layer templates: a whole load, and one step of streaming.
#include <benchmark/benchmark.h>

#include <string>

#include "design/DesignData.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/CohortSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/EngineComponents.h"
#include "engine/prefs/PlayerPrefs.h"
#include "flow/GameContent.h"
#include "level/Layer.h"
#include "level/Level.h"
#include "level/LevelManager.h"

namespace {

// The main cohort with every level `length` ordinary layers long and `front` layers kept ahead.
void SetUpCohort(int length, int front, int back) {
    eq::RegisterEngineComponents();
    RegisterGameContent();  // layers hold pick-ups, triggers and the rest of the game's components
    eq::Resources::SetRoot(EQ_SOURCE_ASSETS "/Resources");
    eq::PlayerPrefs::DeleteAll();
    SavedData::ResetForTests();
    DesignData::ResetForTests();
    eq::Log::SetEnabled(false);
    DesignData::CohortSettings().LoadCohort("Main");
    eq::Log::SetEnabled(true);
    LevelDesign& design = *DesignData::LoadedCohort()->levelDesign;
    design.frontLayerNumber = front;
    design.backLayerNumber = back;
    for (LevelLengthSettings& lengthSettings : design.lengthSettings)
        lengthSettings = {1, 100000, length, 0, 0};
    SavedData::Instance()->SetCurrentLevelIndex(40);  // a random level of the endless tail
}

// A 30-layer level with 5 layers ahead: the layers of each template the track holds at once are built
// and kept, the start and five of them placed, and the old level goes.
void BM_LoadLevel(benchmark::State& state) {
    SetUpCohort(30, 5, 2);
    eq::Scene scene;
    auto* manager = scene.CreateGameObject("GameManager")->AddComponent<LevelManager>();
    manager->LoadLevel(false);  // templates read and measured once, as at the first load of a run
    scene.EndOfFrame();
    for (auto _ : state) {
        manager->LoadLevel(false);
        scene.EndOfFrame();
        benchmark::DoNotOptimize(manager->level());
    }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

// The character passes the half point of the next layer: one layer is taken from the pool ahead, one goes
// back to it behind.
void BM_StreamingStep(benchmark::State& state) {
    constexpr int kBack = 2;
    SetUpCohort(100000, 5, kBack);
    eq::Scene scene;
    auto* manager = scene.CreateGameObject("GameManager")->AddComponent<LevelManager>();
    eq::Transform* character = scene.CreateGameObject("Character")->transform();
    manager->LoadLevel(false);
    manager->StartLevel();
    Level& level = *manager->level();
    int passed = 0;
    for (auto _ : state) {
        // With back layers in place, the one after them is the next to pass.
        Layer* next = level.instLayers[static_cast<std::size_t>(std::min(passed + 1, kBack + 1))].get();
        ++passed;
        next->OnTouchedByGroundCheck(character);
        character->SetPosition({0, 0, next->HalfPoint() + 1e6f});
        level.CheckCreateNextLayer();
        scene.EndOfFrame();
    }
    state.counters["layers"] = static_cast<double>(level.instLayers.size());
}
BENCHMARK(BM_StreamingStep)->Unit(benchmark::kMicrosecond);

}  // namespace
