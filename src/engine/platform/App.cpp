#include "engine/platform/App.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include <glm/common.hpp>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/AssetFolders.h"
#include "engine/platform/EngineComponents.h"
#include "engine/platform/Plumkit.h"
#include "engine/platform/Presenter.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/SdlEvents.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace eq {

namespace {

std::string_view VideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

bool DriverChosenByUser(std::string_view driver) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return chosen && driver == chosen;
}

// Set once the graphics driver is started: from then on it holds allocations of its own until exit.
std::atomic<bool> g_driverStarted{false};

std::string NoWindowAdvice(const std::string& detail = "") {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string advice = "No window can be shown";
    if ((!display || !*display) && (!wayland || !*wayland))
        advice += ": there is no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    return advice + detail + "; run from a desktop session, or with --headless to run without a window";
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The leak check at exit skips a run that drew, as the drawing test programs do, for the driver's own
// allocations it keeps (from code without frame pointers, so no suppression can name them); runs that
// never drew, the soak among them, stay leak-checked.
extern "C" int __lsan_is_turned_off() {
    return g_driverStarted ? 1 : 0;
}
#endif

App::App(LaunchOptions options) : options_(std::move(options)) {
    Application::headless_ = options_.headless;
    // A quit signal that came before the game was made still counts.
    Application::quitRequested_ = QuitSignal() != 0;
    Random::InitState(options_.seed.value_or(Random::kDefaultSeed));
    if (options_.deviceRank) Plumkit::SetDeviceRank(*options_.deviceRank);
    scene_ = std::make_unique<Scene>();
    loop_ = std::make_unique<GameLoop>(*scene_);
    physics_ = std::make_unique<PhysicsWorld>(*loop_);
}

App::~App() {
    // Components may still write saves as they go, so the scene goes before the store closes.
    scene_.reset();
    physics_.reset();
    loop_.reset();
    presenter_.reset();
    ui_.reset();
    renderer_.reset();
    graphics_.reset();
    events_.reset();
    audio_.reset();
    Plumkit::SetAnalyticsFile({});
    PlayerPrefs::Close();
    if (sdlStarted_) SDL_Quit();
}

std::filesystem::path App::DataFolder(const LaunchOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    char* path = SDL_GetPrefPath("Equilibrist", "Equilibrist");
    if (!path) return std::filesystem::current_path();
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

bool App::Start() {
    if (!UseAssetFolders(options_.assetsDir)) return false;
    RegisterEngineComponents();

    const std::filesystem::path folder = DataFolder(options_);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!PlayerPrefs::Open(folder / "prefs.sqlite")) Log::Error("Saves are kept in memory only for this run");
    Plumkit::SetAnalyticsFile(folder / "analytics.jsonl");

    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    // Controllers are opened for rumble, the desktop stand-in for haptics. Headless runs leave them
    // alone, as they stay silent: the same on every machine, and a millisecond or two quicker to start.
    const Uint32 subsystems = SDL_INIT_EVENTS | (options_.headless ? 0 : SDL_INIT_GAMECONTROLLER);
    if (SDL_Init(subsystems) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    events_ = std::make_unique<SdlEvents>(*scene_, input_);
    loop_->AddSystem(events_.get());
    loop_->AddSystem(&touchScript_);
    loop_->AddSystem(&input_);
    if (!options_.recordPath.empty()) {
        recorder_ = std::make_unique<TouchRecorder>(input_, [this] { return windowMapping(); });
        if (!recorder_->Open(options_.recordPath)) {
            Log::Error("The touches cannot be recorded to " + options_.recordPath);
            return false;
        }
        recorder_->AddHeader("version", EQ_VERSION);
        recorder_->AddHeader("seed", std::to_string(options_.seed.value_or(Random::kDefaultSeed)));
        recorder_->AddHeader(
            "window", std::to_string(options_.windowWidth) + "x" + std::to_string(options_.windowHeight));
        // Asked late, so hooks set after Start count.
        recorder_->SetHooks([this] { return replayHooks_.cohort ? replayHooks_.cohort() : std::string(); },
                            [this](int frames) {
                                if (!replayHooks_.state) return std::string();
                                const ReplayState state = replayHooks_.state();
                                return FormatStateLine({frames, state.hash, state.summary});
                            });
        loop_->AddSystem(recorder_.get());
    }
    loop_->AddSystem(&tweens_);
    // Once a second, freed memory goes back to the system, so a long run stays at its usual size.
    loop_->AddSystem(&heapTrim_);

    // Headless runs stay silent so they are the same on every machine.
    audio_ = std::make_unique<AudioDevice>(options_.headless ? AudioDevice::Mode::Silent
                                                             : AudioDevice::Mode::Auto);
    loop_->AddSystem(audio_.get());
    events_->onAudioDeviceRemoved = [this] { audio_->ReopenAfterDeviceRemoved(); };

    const bool draws = !options_.headless || !options_.screenshotPath.empty();
    // Meshes are built as finely as this device draws them; a run that draws nothing keeps full detail.
    SetMeshDetail(draws ? MeshDetailFor(static_cast<int>(Plumkit::GetDeviceRank())) : MeshDetail::Full);
    if (draws && !StartDrawing()) return false;
    // The screen has its size before the first frame is drawn, or when none is: the drawable's, else
    // the size the window would have.
    const glm::ivec2 screen = graphics_ ? graphics_->DrawableSize()
                                        : glm::ivec2(options_.windowWidth, options_.windowHeight);
    Screen::SetSize(screen.x, screen.y);
    events_->SetScreenSize(Screen::width(), Screen::height());
    // The UI routes touches after the input system and draws after the renderer, drawn or not.
    ui_ = std::make_unique<ui::UiSystem>(*scene_);
    loop_->AddSystem(ui_.get());

#ifdef NDEBUG
    constexpr bool kLiveReloadByDefault = false;
#else
    constexpr bool kLiveReloadByDefault = true;
#endif
    // Headless runs watch only when asked, so a file saved during a test or a replay cannot change it.
    if (options_.liveReload.value_or(kLiveReloadByDefault && !options_.headless)) {
        // Twice a second at 60 frames per second: a save shows at once, the look costs next to nothing.
        fileWatch_ = std::make_unique<FileWatchSystem>(Resources::Roots().front(), 30);
        loop_->AddSystem(fileWatch_.get());
    }
    return true;
}

bool App::StartDrawing() {
    // Newer SDL versions no longer fall back to the offscreen driver by themselves.
    if (options_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    GraphicsOptions graphicsOptions;
    graphicsOptions.width = options_.windowWidth;
    graphicsOptions.height = options_.windowHeight;
    graphicsOptions.fullscreen = options_.fullscreen;
    graphicsOptions.offscreen = options_.headless;
    g_driverStarted = true;
    graphics_ = GraphicsContext::Create(graphicsOptions);
    if (!graphics_) {
        if (!options_.headless) Log::Error(NoWindowAdvice());
        return false;
    }
    // Without a display SDL may settle for a driver that draws nowhere; a window nobody sees is refused.
    if (const std::string_view driver = VideoDriver();
        !options_.headless && (driver == "offscreen" || driver == "dummy") && !DriverChosenByUser(driver)) {
        Log::Error(NoWindowAdvice(" and SDL fell back to its " + std::string(driver) +
                                  " driver, which draws nowhere"));
        return false;
    }
    renderer_ = std::make_unique<Renderer>(*graphics_, *scene_);
    renderer_->shadowQuality = Renderer::ShadowQualityFor(static_cast<int>(Plumkit::GetDeviceRank()));
    renderer_->shadowResolution = Renderer::ShadowResolutionFor(static_cast<int>(Plumkit::GetDeviceRank()));
    if (!renderer_->ready()) return false;
    loop_->AddSystem(renderer_.get());
    presenter_ = std::make_unique<Presenter>(*graphics_);
    if (!options_.screenshotPath.empty())
        presenter_->RequestScreenshot(options_.screenshotPath, options_.screenshotFrame);
    events_->onToggleFullscreen = [this] { graphics_->ToggleFullscreen(); };
    return true;
}

WindowMapping App::windowMapping() const {
    glm::ivec2 window(options_.windowWidth, options_.windowHeight);
    if (graphics_) SDL_GetWindowSize(graphics_->window(), &window.x, &window.y);
    return {glm::max(glm::vec2(window), glm::vec2(1)), glm::vec2(Screen::width(), Screen::height())};
}

void App::PlayReplay(Replay replay) {
    touchScript_.Play(replay.touches);
    replayChecker_ = std::make_unique<ReplayChecker>(
        replay.checkpoints, [this] { return replayHooks_.state ? replayHooks_.state() : ReplayState{}; });
    loop_->AddSystem(replayChecker_.get());
    replay_ = std::move(replay);
}

int App::Run() {
    // Presenting closes the frame's drawing, after everything that draws was added in Start.
    if (presenter_) loop_->AddSystem(presenter_.get());
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    int frame = 0;
    for (; !Application::quitRequested(); ++frame) {
        if (options_.frames && frame >= *options_.frames) break;
        if (replay_ && (frame >= replay_->Frames() || replayChecker_->failed())) break;
        float delta = options_.frameTime;
        if (!options_.headless) {
            const Uint64 now = SDL_GetPerformanceCounter();
            delta = static_cast<float>(static_cast<double>(now - last) / frequency);
            last = now;
        }
        // A replay runs every frame with the time it was recorded with, in a window too.
        if (replay_) delta = replay_->FrameTime(frame, options_.frameTime);
        if (graphics_) {
            const glm::ivec2 size = graphics_->DrawableSize();
            events_->SetScreenSize(size.x, size.y);
        }
        // A headless run for one screenshot draws only the frames that lead up to it.
        if (options_.headless && !options_.drawEveryFrame && options_.screenshotFrame > 0)
            loop_->SetRendering(Time::frameCount() + kFramesDrawnForAShot >= options_.screenshotFrame);
        loop_->RunFrame(delta);
        if (!options_.headless && Application::targetFrameRate() > 0) {
            const double budget = 1.0 / Application::targetFrameRate();
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
            if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
        }
    }
    if (const int signal = QuitSignal()) return 128 + signal;
    if (replayChecker_) {
        // Printed as well as logged: the game may have switched its log off.
        if (replayChecker_->failed()) {
            std::fprintf(stderr, "equilibrist: %s\n", replayChecker_->failure().c_str());
            return 1;
        }
        std::printf("replay: %d states matched over %d frames\n", replayChecker_->matched(), frame);
    }
    return presenter_ && presenter_->screenshotFailed() ? 1 : 0;
}

}  // namespace eq
