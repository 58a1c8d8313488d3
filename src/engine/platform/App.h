#pragma once
#include <filesystem>
#include <memory>

#include "engine/assets/FileWatcher.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/TouchScript.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/HeapTrim.h"
#include "engine/platform/TweenTicker.h"

namespace eq {

class SdlEvents;
class AudioDevice;
class GraphicsContext;
class Renderer;
class Presenter;
class PhysicsWorld;
namespace ui {
class UiSystem;
}

// The process: the platform services, the scene and its loop, in a window or headless.
class App {
public:
    // What was drawn the frames before still shows in a picture: the developer windows size
    // themselves over a frame, a camera's picture shows in the UI the frame after.
    static constexpr int kFramesDrawnForAShot = 3;

    explicit App(LaunchOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the save store and the window (offscreen when headless); headless runs draw only for a
    // screenshot. False on failure.
    bool Start();
    // The window or offscreen surface, or null when nothing is drawn.
    GraphicsContext* graphics() { return graphics_.get(); }
    // What draws the scene, or null when nothing is drawn; and the UI system, there from Start on.
    const Renderer* renderer() const { return renderer_.get(); }
    const ui::UiSystem& ui() const { return *ui_; }
    // Runs frames until quit, or for --frames, taking the screenshot when asked. Returns the exit code.
    int Run();

    Scene& scene() { return *scene_; }
    GameLoop& loop() { return *loop_; }
    InputSystem& input() { return input_; }
    // Plays touches into the run, the script's frame 0 being the next frame to run.
    void PlayTouchScript(std::vector<TouchScriptLine> lines) { touchScript_.Play(std::move(lines)); }
    // How a recording (--record) learns the game's state and cohort, and a replay checks the state.
    void SetReplayHooks(ReplayHooks hooks) { replayHooks_ = std::move(hooks); }
    // Plays a recording's touches with its frame times, checking its states, for its frames (or
    // --frames, when fewer); Run then returns 1 at the first state that differs. Call after Start.
    void PlayReplay(Replay replay);
    // Watches the source assets for saved files when live reload is on (--live-reload; by default in
    // checked builds with a window), else null. The game sets what a change does.
    FileWatchSystem* fileWatch() { return fileWatch_.get(); }
    // The replay's check, or null without one.
    const ReplayChecker* replayChecker() const { return replayChecker_.get(); }
    // Window pixels against the screen pixels touches are in: the window's size, else --window.
    WindowMapping windowMapping() const;
    const LaunchOptions& options() const { return options_; }

    // The folder saves live in: --data-dir, else the user's data folder.
    static std::filesystem::path DataFolder(const LaunchOptions& options);

private:
    bool StartDrawing();

    LaunchOptions options_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<GameLoop> loop_;
    InputSystem input_;
    TouchScriptPlayer touchScript_{input_, [this] { return windowMapping(); }};
    std::unique_ptr<TouchRecorder> recorder_;
    ReplayHooks replayHooks_;
    std::optional<Replay> replay_;
    std::unique_ptr<ReplayChecker> replayChecker_;
    std::unique_ptr<FileWatchSystem> fileWatch_;
    TweenTicker tweens_;
    HeapTrim heapTrim_{1.0};
    std::unique_ptr<SdlEvents> events_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<GraphicsContext> graphics_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Presenter> presenter_;
    std::unique_ptr<ui::UiSystem> ui_;
    bool sdlStarted_ = false;
};

}  // namespace eq
