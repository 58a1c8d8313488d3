#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/App.h"

namespace eq {
class GameObject;
}

class GameRun;

struct GameRunOptions {
    // Frames RunGame runs in all.
    int frames = 0;
    // Touches as --input reads them: `<frame> <down|move|up|cancel> <x> <y> [finger]`, x and y in
    // window pixels from the top left, frames from 0.
    std::string script;
    std::uint32_t seed = 1;
    // Keep the saves in this folder, as a player's next start of the game does; it is not removed at
    // the end. Empty: a fresh folder of the run's own, removed at the end.
    std::filesystem::path dataDir;
    int windowWidth = 540;
    int windowHeight = 960;
    // Looks at the game right after the frame with that number has run.
    std::vector<std::pair<int, std::function<void(GameRun&)>>> after;
};

// The executable's own start-up, headless: the App with the options, the game's registrations and
// the Game scene, with saves in a fresh folder of its own, the touch script playing from frame 0.
// Failures to start or a bad script fail the test. The end puts the game's singletons back.
class GameRun {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameRun(const GameRunOptions& options = {});
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The number of frames run so far, which is also the number of the next one.
    int frame() const { return frame_; }
    // Runs until `frame` frames have run; frames of the options' checks call them on the way.
    void RunTo(int frame);
    void Frames(int count) { RunTo(frame_ + count); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame) + 1); }

    // Plays another script, its frame 0 being the next frame; what was left of the last is dropped.
    void Play(std::string_view script);
    // A tap at a window point (pixels from the top left): down in the next frame, up in the one after.
    void TapAt(glm::vec2 window);
    // A tap on the middle of the UI control at a path under the scene's root.
    void TapOn(const std::string& path);
    // Presses and releases a key (an SDL keycode) in the next two frames.
    void Press(int key);

    eq::App& app() { return *app_; }
    eq::GameObject* root() const { return root_; }
    eq::GameObject* Find(const std::string& path) const;
    // The name of the page the UI shows, or "none".
    std::string CurrentPage() const;
    // Window pixels of the screen's centre.
    glm::vec2 Centre() const;

private:
    void Check();

    std::filesystem::path dataDir_;
    bool ownDataDir_ = true;
    std::unique_ptr<eq::App> app_;
    eq::GameObject* root_ = nullptr;
    std::vector<std::pair<int, std::function<void(GameRun&)>>> after_;
    int frame_ = 0;
};

// Runs the game for options.frames frames with the options' script and checks, and hands it back
// for a look at where it ended.
std::unique_ptr<GameRun> RunGame(const GameRunOptions& options);
