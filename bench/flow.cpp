// The game's own flow on the real scene, headless: a frame on the main page (UI layout and touch
// routing, the managers' per-frame work, no drawing), and a page change between the two end pages
// (closing and opening pages with their tabs, no level build). Saves go to a scratch folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "flow/GameContent.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The executable's start-up without a window, settled on the main page.
std::unique_ptr<eq::App> StartGame() {
    eq::Log::SetEnabled(false);
    eq::LaunchOptions options;
    options.headless = true;
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("eq-bench-flow-" + std::to_string(::getpid()))).string();
    auto app = std::make_unique<eq::App>(options);
    if (!app->Start()) return nullptr;
    RegisterGameContent();
    if (!InstantiateScene(app->scene(), "Game")) return nullptr;
    app->loop().RunFrames(10, kFrame);
    return app;
}

void BM_MainPageFrame(benchmark::State& state) {
    std::unique_ptr<eq::App> app = StartGame();
    if (!app) return state.SkipWithError("the game did not start");
    eq::Log::SetEnabled(false);
    for (auto _ : state) app->loop().RunFrame(kFrame);
}
BENCHMARK(BM_MainPageFrame);

void BM_EndPageChange(benchmark::State& state) {
    std::unique_ptr<eq::App> app = StartGame();
    if (!app) return state.SkipWithError("the game did not start");
    eq::Log::SetEnabled(false);
    UIManager& ui = *UIManager::Instance();
    bool win = false;
    for (auto _ : state) {
        (win ? ui.levelwinPage : ui.gameoverPage)->OpenPage();
        win = !win;
    }
}
BENCHMARK(BM_EndPageChange);

}  // namespace
