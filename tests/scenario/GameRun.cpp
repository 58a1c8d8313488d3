/*
 * Starts the app headless, builds the Game scene and steps it by a fixed frame time, so a test
 * decides exactly how many frames run. The constructor brings everything up and the destructor
 * takes it down; in between, frames go through RunTo, which also calls the checks that are due.
 * Touches come from scripts and keys from the input queue, and they act only as frames run, so the
 * tap and key helpers run a few frames themselves.
 */
#include "scenario/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include "core/SavedData.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchScript.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameContent.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

GameRun::GameRun(const GameRunOptions& options) : after_(options.after) {
    static int runs = 0;
    eq::Time::Reset();
    ownDataDir_ = options.dataDir.empty();
    // The process id keeps parallel test processes apart and the counter the runs within one. Ids
    // come round again, so a folder left under the same name is removed first.
    dataDir_ = ownDataDir_ ? std::filesystem::temp_directory_path() /
                                 ("eq-game-run-" + std::to_string(::getpid()) + "-" + std::to_string(++runs))
                           : options.dataDir;
    if (ownDataDir_) std::filesystem::remove_all(dataDir_);
    // Stable, so checks for the same frame keep the order they were given in.
    std::stable_sort(after_.begin(), after_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    eq::LaunchOptions launch;
    launch.headless = true;
    launch.seed = options.seed;
    launch.dataDir = dataDir_.string();
    launch.windowWidth = options.windowWidth;
    launch.windowHeight = options.windowHeight;
    launch.frameTime = kFrame;
    app_ = std::make_unique<eq::App>(launch);
    if (!app_->Start()) {
        ADD_FAILURE() << "the app did not start";
        return;
    }
    RegisterGameContent();
    root_ = InstantiateScene(app_->scene(), "Game");
    if (!root_) ADD_FAILURE() << "the Game scene did not build";
    Play(options.script);
}

GameRun::~GameRun() {
    // The app is destroyed while the saved and the design data still stand; the folder goes last.
    app_.reset();
    SavedData::ResetForTests();
    DesignData::ResetForTests();
    eq::Log::SetEnabled(true);
    if (ownDataDir_) std::filesystem::remove_all(dataDir_);
}

void GameRun::RunTo(int frame) {
    while (frame_ < frame) {
        app_->loop().RunFrame(kFrame);
        // Counted before the checks, so a check can run frames itself: one due after frame 40 that
        // calls Frames(1) runs frame 41, and this loop goes on with 42.
        ++frame_;
        Check();
    }
}

void GameRun::Check() {
    for (auto& [at, check] : after_)
        if (at == frame_ - 1) check(*this);
}

void GameRun::Play(std::string_view script) {
    const eq::TouchScriptParse parse = eq::ParseTouchScript(script);
    if (!parse.error.empty()) ADD_FAILURE() << "touch script " << parse.error;
    app_->PlayTouchScript(parse.lines);
}

void GameRun::TapAt(glm::vec2 window) {
    const std::string at = std::to_string(window.x) + " " + std::to_string(window.y);
    // Play drops what is left of an earlier script, so a tap also cuts that short. Of the four
    // frames, two take the touch and two let the game respond.
    Play("0 down " + at + "\n1 up " + at + "\n");
    Frames(4);
}

void GameRun::TapOn(const std::string& path) {
    eq::GameObject* control = Find(path);
    // ASSERT leaves only this function; the calling test goes on.
    ASSERT_NE(control, nullptr) << path;
    const auto corners = control->GetComponent<eq::ui::RectTransform>()->GetScreenCorners();
    // Corners 0 and 2 are opposite, so their mean is the middle. It is in screen pixels, while
    // scripts take window pixels.
    TapAt(app_->windowMapping().ToWindow((corners[0] + corners[2]) * 0.5f));
}

void GameRun::Press(int key) {
    app_->input().Queue({eq::InputEvent::Type::KeyDown, 0, {}, key});
    Frames(1);
    // Queued only after a frame has seen the key down, so press and release fall in different
    // frames.
    app_->input().Queue({eq::InputEvent::Type::KeyUp, 0, {}, key});
    Frames(2);
}

std::string GameRun::CurrentPage() const {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->currentPage ? ui->currentPage->gameObject()->name() : "none";
}

eq::GameObject* GameRun::Find(const std::string& path) const {
    eq::Transform* found = root_ ? root_->transform()->Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
}

glm::vec2 GameRun::Centre() const {
    const eq::WindowMapping mapping = app_->windowMapping();
    return mapping.window * 0.5f;
}

std::unique_ptr<GameRun> RunGame(const GameRunOptions& options) {
    auto run = std::make_unique<GameRun>(options);
    // The caller has to keep the result for as long as it reads the game's singletons, since
    // destroying it resets them.
    run->RunTo(options.frames);
    return run;
}
