// A level made of layers that hold every kind of interactable (coins in lines and arcs, the score gate,
// pole pick-ups, the level-up gate, camera and speed triggers, a cutter beside the rails, lava, a
// corner and the finish), played on the real Game scene from a touch script that starts it and hops
// along the way. Measured over 600 frames from frame 120, when the run is at speed.
//
// Headless without drawing: the median frame and the heap allocations per frame, also apart for the
// frames in which a layer streams in (also their mean time) and for all the others; the level's load (wall
// time and allocations: it builds the layers the level keeps) and any layer built beyond those while it runs.
// Drawn offscreen at 720x1280 on two llvmpipe threads, every frame waited for, at the quality settings of the
// default device rank (3) and, with continuous collision, of a low-end one (1): frames per second and draw
// calls per frame, also by pass (see DrawCounter.h). Each is measured with
// the character's continuous collision on, as shipped, and off, side by side.
//
// This program replaces operator new and delete to count allocations. Once GCC inlines the replaced
// delete into library code it takes its free() for a mismatch with new, so that check is off here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <unistd.h>

#include "DrawCounter.h"
#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchScript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMemory.h"
#include "engine/platform/App.h"
#include "flow/GameContent.h"
#include "flow/GameManager.h"
#include "level/Layer.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "player/CharacterBase.h"
#include "player/PlayState.h"
#include "player/PlayerController.h"

namespace {
std::atomic<long> g_allocations{0};

// Every heap allocation: through operator new, and the blocks the pools of scene objects and of
// Bullet take from the heap.
long Allocations() {
    return g_allocations.load(std::memory_order_relaxed) + eq::Object::HeapAllocations() +
           eq::physics::BulletMemory::HeapAllocations();
}
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(align);
    if (void* memory = std::aligned_alloc(
            alignment, (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment))
        return memory;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFirstFrame = 120;
constexpr int kMeasuredFrames = 600;

const std::vector<std::string>& Layers() {
    static const std::vector<std::string> layers{
        "Layers/Floor",      "Layers/Coins",       "Layers/ScoreGate", "Layers/PolePickup", "Layers/LevelUp",
        "Layers/CameraHigh", "Layers/CoinArc",     "Layers/CameraLow", "Layers/CutterLeft", "Layers/LavaBoth",
        "Layers/SpeedUp",    "Layers/CornerRight", "Layers/Coins"};
    return layers;
}

// The finger that starts the level, then hops on the rails of the coin, gate and lava stretches.
constexpr const char* kScript =
    "10 down 360 900\n11 up 360 900\n"
    "200 down 360 900\n212 up 360 900\n"
    "420 down 360 900\n430 up 360 900\n"
    "600 down 360 900\n612 up 360 900\n";

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The executable's start-up, headless, with saves in a folder of its own, level 1 made of Layers();
// the end puts the game's singletons back so the next run starts afresh.
class Game {
public:
    Game(bool drawn, bool continuous, int deviceRank) {
        static int runs = 0;
        eq::Log::SetEnabled(false);
        eq::Time::Reset();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("eq-bench-every-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
        std::filesystem::remove_all(dataDir_);
        eq::LaunchOptions options;
        options.headless = true;
        options.seed = 1;
        options.frameTime = kFrame;
        options.dataDir = dataDir_.string();
        options.deviceRank = deviceRank;
        options.windowWidth = 720;
        options.windowHeight = 1280;
        if (drawn) {
            setenv("LP_NUM_THREADS", "2", 0);
            // Headless runs draw for a screenshot; this one is never reached, as the loop is run here.
            options.screenshotPath = (dataDir_ / "never.png").string();
            options.screenshotFrame = -1;
        }
        app_ = std::make_unique<eq::App>(options);
        if (!app_->Start()) return;
        RegisterGameContent();
        if (!InstantiateScene(app_->scene(), "Game")) return;
        ActionsController::Instance()->gameStateEvents().onLevelWin.Add(this, 0, [this] { won_ = true; });
        started_ = true;
        app_->loop().RunFrame(kFrame);
        CohortDesign* cohort = DesignData::LoadedCohort();
        if (!cohort || !cohort->levelDesign) return;
        cohort->levelDesign->customLevels = {CustomLevel{.levelIndex = 1, .layers = Layers()}};
        const long allocationsBefore = Allocations();
        const Clock::time_point loadStart = Clock::now();
        GameManager::Instance()->LoadLevel();
        loadSeconds_ = std::chrono::duration<double>(Clock::now() - loadStart).count();
        loadAllocations_ = Allocations() - allocationsBefore;
        app_->loop().RunFrame(kFrame);
        if (const PlayerController* player = PlayerController::Instance(); player && player->character)
            if (auto* body = player->character->GetComponent<eq::Rigidbody>())
                body->continuousCollision = continuous;
        app_->PlayTouchScript(eq::ParseTouchScript(kScript).lines);
    }
    ~Game() {
        if (started_) ActionsController::Instance()->gameStateEvents().onLevelWin.Remove(this, 0);
        app_.reset();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        eq::Log::SetEnabled(true);
        std::filesystem::remove_all(dataDir_);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool started() const { return started_; }
    bool won() const { return won_; }
    eq::App& app() { return *app_; }
    // The level's load: its wall time and its allocations.
    double loadSeconds() const { return loadSeconds_; }
    long loadAllocations() const { return loadAllocations_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<eq::App> app_;
    bool started_ = false;
    bool won_ = false;
    double loadSeconds_ = 0;
    long loadAllocations_ = 0;
};

struct Measured {
    std::vector<double> frames;
    long allocations = 0;
    // Frames in which a layer streamed in, and what they allocated.
    int layerLoads = 0;
    long layerLoadAllocations = 0;
    double layerLoadSeconds = 0;
    // Layers built while the level ran, beyond those made ready at its load.
    int layersBuiltInPlay = 0;
    double loadSeconds = 0;
    long loadAllocations = 0;
    eq::bench::DrawTally draws;
};

const Level* Streaming() {
    const LevelManager* levels = LevelManager::Instance();
    const eq::Transform* level = levels ? levels->LevelTransform() : nullptr;
    return level ? level->gameObject()->GetComponent<Level>() : nullptr;
}

// The level's newest layer: a new one is a layer streamed in. (The level's newest child would also
// change when the rails' sparks are made under the level.)
const Layer* NewestLayer() {
    const Level* streaming = Streaming();
    return streaming && !streaming->instLayers.empty() ? streaming->instLayers.back().get() : nullptr;
}

// Plays to frame kFirstFrame, then times up to kMeasuredFrames frames (drawn ones waited for until
// the software GPU finished them). Returns what went wrong, or nothing.
std::string Play(bool drawn, bool continuous, int deviceRank, Measured& out) {
    Game game(drawn, continuous, deviceRank);
    if (!game.started()) return "the game did not start";
    out.loadSeconds = game.loadSeconds();
    out.loadAllocations = game.loadAllocations();
    if (drawn && !game.app().graphics()) return "no offscreen drawing";
    eq::GameLoop& loop = game.app().loop();
    loop.RunFrames(kFirstFrame, kFrame);
    if (PlayState::Current() != PlayerState::Playing) return "the level is not under way";
    unsigned char pixel[4] = {};
    out.frames.reserve(kMeasuredFrames);
    out.draws.Begin();
    for (int frame = 0; frame < kMeasuredFrames && !game.won(); ++frame) {
        if (PlayState::Current() != PlayerState::Playing)
            return "the run ended without a win, " + std::to_string(frame) + " frames in";
        const Layer* newest = NewestLayer();
        const long before = Allocations();
        const Clock::time_point start = Clock::now();
        loop.RunFrame(kFrame);
        if (drawn) glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        const Clock::time_point end = Clock::now();
        const long allocated = Allocations() - before;
        out.allocations += allocated;
        if (NewestLayer() != newest) {
            ++out.layerLoads;
            out.layerLoadAllocations += allocated;
            out.layerLoadSeconds += std::chrono::duration<double>(end - start).count();
        }
        out.frames.push_back(std::chrono::duration<double>(end - start).count());
    }
    out.draws.End();
    if (const Level* streaming = Streaming()) out.layersBuiltInPlay = streaming->layerPool().builtInPlay();
    return {};
}

// Arguments: drawn (0 or 1), continuous collision (0 or 1), the device rank whose quality settings draw.
void BM_EveryInteractable(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    for (auto _ : state) {
        Measured measured;
        if (const std::string error =
                Play(drawn, state.range(1) == 1, static_cast<int>(state.range(2)), measured);
            !error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        const double frame = Median(measured.frames);
        const auto frames = static_cast<double>(measured.frames.size());
        state.SetIterationTime(frame);
        state.counters["frame_us"] = frame * 1e6;
        state.counters["frames"] = frames;
        state.counters["allocs_per_frame"] = static_cast<double>(measured.allocations) / frames;
        state.counters["layer_loads"] = measured.layerLoads;
        state.counters["layers_built_in_play"] = measured.layersBuiltInPlay;
        state.counters["level_load_ms"] = measured.loadSeconds * 1e3;
        state.counters["level_load_allocs"] = static_cast<double>(measured.loadAllocations);
        state.counters["allocs_per_layer_load"] =
            measured.layerLoads ? static_cast<double>(measured.layerLoadAllocations) / measured.layerLoads
                                : 0;
        state.counters["layer_load_frame_us"] =
            measured.layerLoads ? measured.layerLoadSeconds * 1e6 / measured.layerLoads : 0;
        state.counters["allocs_per_other_frame"] =
            static_cast<double>(measured.allocations - measured.layerLoadAllocations) /
            (frames - measured.layerLoads);
        if (drawn) {
            state.counters["fps"] = 1 / frame;
            eq::bench::CountDrawCalls(state, measured.draws, frames);
        }
    }
}
BENCHMARK(BM_EveryInteractable)
    ->ArgNames({"drawn", "swept", "rank"})
    ->Args({0, 1, 3})
    ->Args({0, 0, 3})
    ->Args({1, 1, 3})
    ->Args({1, 0, 3})
    ->Args({1, 1, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
