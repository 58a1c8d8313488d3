// Level 1 played on the real Game scene, headless and without drawing, from a touch script that
// starts it and jumps both rail breaks. Measured over frames 300 to 900, or to the win if it comes
// first: the median frame, the heap allocations per frame, and against it a bare Bullet world built
// from the scene's colliders at frame 300 and stepped the same way, so the ratio is what the engine
// and the game add on top of the simulation.
//
// The drawn variants draw every frame offscreen at 720x1280 on two llvmpipe threads, the stand-in for a
// low-end phone, at the quality settings of the default device rank (3) and of a low-end one (1): the
// main page, and level 1 from frame 300 on; the median frame, waited for until the
// software GPU finished it, and the draw calls per frame (every glDraw call of the process), also by
// pass (see DrawCounter.h).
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
#include <utility>
#include <vector>

#include <GLES3/gl3.h>
#include <unistd.h>

#include "BareWorld.h"
#include "DrawCounter.h"
#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchScript.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMemory.h"
#include "engine/platform/App.h"
#include "flow/GameContent.h"
#include "player/PlayState.h"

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
// Library code (stable_sort's buffer) asks for the nothrow forms; they must pair with the deletes here.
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
constexpr int kFirstFrame = 300;
constexpr int kEndFrame = 900;

// Starts level 1 from the main page, then holds and releases before each rail break so the run
// lives through both; it reaches the finish before frame 900.
constexpr const char* kScript =
    "10 down 270 700\n11 up 270 700\n"
    "300 down 270 700\n322 up 270 700\n"
    "540 down 270 700\n562 up 270 700\n";

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The executable's start-up, headless, with saves in a folder of its own; the end puts the game's
// singletons back so the next run starts afresh.
class Game {
public:
    // Drawn: offscreen at 720x1280, every frame, as the device would, with the quality settings of
    // `deviceRank`.
    explicit Game(bool drawn = false, int deviceRank = 3) {
        static int runs = 0;
        eq::Log::SetEnabled(false);
        eq::Time::Reset();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("eq-bench-play-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
        std::filesystem::remove_all(dataDir_);
        eq::LaunchOptions options;
        options.headless = true;
        options.seed = 1;
        options.frameTime = kFrame;
        options.dataDir = dataDir_.string();
        options.deviceRank = deviceRank;
        if (drawn) {
            setenv("LP_NUM_THREADS", "2", 0);
            options.windowWidth = 720;
            options.windowHeight = 1280;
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

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<eq::App> app_;
    bool started_ = false;
    bool won_ = false;
};

struct Measured {
    std::vector<double> frames;  // seconds of each game frame
    std::vector<double> steps;   // seconds of each bare world frame
    long allocations = 0;
    long bareAllocations = 0;
    bool won = false;
    int colliders = 0;
    int dynamicBodies = 0;
};

// Plays the level, timing frames 300 on, then steps the bare world copied at frame 300 as often.
// Returns what went wrong, or nothing.
std::string PlayLevel1(Measured& out) {
    Game game;
    if (!game.started()) return "the game did not start";
    game.app().PlayTouchScript(eq::ParseTouchScript(kScript).lines);
    eq::GameLoop& loop = game.app().loop();
    loop.RunFrames(kFirstFrame, kFrame);
    if (PlayState::Current() != PlayerState::Playing) return "level 1 is not under way at frame 300";

    eq::bench::BareWorld bare(game.app().scene(), eq::PhysicsWorld::For(&game.app().scene())->gravity(),
                              eq::Time::fixedDeltaTime());
    const float frameTime = kFrame * eq::Time::timeScale();
    out.colliders = bare.colliders();
    out.dynamicBodies = bare.dynamicBodies();
    out.frames.reserve(kEndFrame - kFirstFrame);
    for (int frame = kFirstFrame; frame < kEndFrame && !game.won(); ++frame) {
        if (PlayState::Current() != PlayerState::Playing)
            return "the run ended without a win at frame " + std::to_string(frame);
        const long before = Allocations();
        const Clock::time_point start = Clock::now();
        loop.RunFrame(kFrame);
        const Clock::time_point end = Clock::now();
        out.allocations += Allocations() - before;
        out.frames.push_back(std::chrono::duration<double>(end - start).count());
    }
    out.won = game.won();

    out.steps.reserve(out.frames.size());
    for (std::size_t i = 0; i < out.frames.size(); ++i) {
        const long before = Allocations();
        const Clock::time_point start = Clock::now();
        bare.Step(frameTime);
        const Clock::time_point end = Clock::now();
        out.bareAllocations += Allocations() - before;
        out.steps.push_back(std::chrono::duration<double>(end - start).count());
    }
    return {};
}

// The reported time is the median game frame (the CPU column covers the whole run, start-up
// included); the counters say the rest.
void BM_Level1(benchmark::State& state) {
    for (auto _ : state) {
        Measured measured;
        if (const std::string error = PlayLevel1(measured); !error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        const double gameFrame = Median(measured.frames);
        const double bareFrame = Median(measured.steps);
        const auto frames = static_cast<double>(measured.frames.size());
        state.SetIterationTime(gameFrame);
        state.counters["game_frame_us"] = gameFrame * 1e6;
        state.counters["frames"] = frames;
        state.counters["won"] = measured.won ? 1 : 0;
        state.counters["allocs_per_frame"] = static_cast<double>(measured.allocations) / frames;
        state.counters["colliders"] = measured.colliders;
        state.counters["dynamic_bodies"] = measured.dynamicBodies;
        state.counters["bare_frame_us"] = bareFrame * 1e6;
        state.counters["bare_allocs_per_frame"] = static_cast<double>(measured.bareAllocations) / frames;
        state.counters["game_over_bare"] = gameFrame / bareFrame;
    }
}
BENCHMARK(BM_Level1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Drawn frames: `first` frames run unmeasured (the touch script starts the level in them when asked),
// then up to `count` are timed; reading a pixel back waits for the software GPU to finish each.
std::string Drawn(bool play, int deviceRank, std::vector<double>& frames, eq::bench::DrawTally& draws) {
    Game game(true, deviceRank);
    if (!game.started() || !game.app().graphics()) return "the game did not start drawing";
    if (play) game.app().PlayTouchScript(eq::ParseTouchScript(kScript).lines);
    eq::GameLoop& loop = game.app().loop();
    loop.RunFrames(play ? kFirstFrame : 60, kFrame);
    if (play && PlayState::Current() != PlayerState::Playing) return "level 1 is not under way at frame 300";
    unsigned char pixel[4] = {};
    draws.Begin();
    for (int frame = 0; frame < (play ? kEndFrame - kFirstFrame : 120) && !game.won(); ++frame) {
        const Clock::time_point start = Clock::now();
        loop.RunFrame(kFrame);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    draws.End();
    return {};
}

// Arguments: 0 the main page, 1 level 1 under way; the device rank.
void BM_DrawnFrame720x1280(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> frames;
        eq::bench::DrawTally draws;
        if (const std::string error =
                Drawn(state.range(0) == 1, static_cast<int>(state.range(1)), frames, draws);
            !error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        const double frame = Median(frames);
        state.SetIterationTime(frame);
        state.counters["frame_ms"] = frame * 1e3;
        state.counters["fps"] = 1 / frame;
        state.counters["frames"] = static_cast<double>(frames.size());
        eq::bench::CountDrawCalls(state, draws, static_cast<double>(frames.size()));
    }
}
BENCHMARK(BM_DrawnFrame720x1280)
    ->ArgNames({"level", "rank"})
    ->Args({0, 3})
    ->Args({1, 3})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
