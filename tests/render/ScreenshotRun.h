#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/SavedData.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/TouchScript.h"
#include "engine/platform/App.h"
#include "engine/render/Image.h"
#include "flow/GameContent.h"

// How a screenshot run starts.
struct ShotSettings {
    std::string name;  // of the picture, and of the run's scratch folder
    int frame = 20;    // the frame the picture is taken at
    int width = 540;
    int height = 960;
    std::optional<std::uint32_t> seed;
    std::string touches;  // a touch script, its frame 0 the first frame
    std::string scene = "Game";
};

// The executable headless on a fresh save, run until its screenshot and the picture read back, as
// `--screenshot` takes it. The game stays up after the shot for a look at where things are.
// EQ_SHOTS_DIR names a folder to keep the pictures in.
class ScreenshotRun {
protected:
    // `_beforeScene` runs once the game is up (its saves open), `_afterScene` once the scene is built.
    // Call it through ASSERT_NO_FATAL_FAILURE.
    void Shoot(const ShotSettings& _settings, const std::function<void()>& _beforeScene = {},
               const std::function<void()>& _afterScene = {}) {
        eq::Time::Reset();
        folder = std::filesystem::temp_directory_path() /
                 ("eq-" + _settings.name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = (folder / (_settings.name + ".png")).string();
        eq::LaunchOptions options;
        options.headless = true;
        options.windowWidth = _settings.width;
        options.windowHeight = _settings.height;
        options.seed = _settings.seed;
        options.dataDir = (folder / "data").string();
        options.screenshotPath = file;
        options.screenshotFrame = _settings.frame;
        app = std::make_unique<eq::App>(options);
        ASSERT_TRUE(app->Start()) << "no offscreen GLES context";
        if (!_settings.touches.empty()) {
            const eq::TouchScriptParse script = eq::ParseTouchScript(_settings.touches);
            ASSERT_TRUE(script.error.empty()) << script.error;
            app->PlayTouchScript(script.lines);
        }
        if (_beforeScene) _beforeScene();
        RegisterGameContent();
        root = InstantiateScene(app->scene(), _settings.scene);
        ASSERT_NE(root, nullptr);
        if (_afterScene) _afterScene();
        ASSERT_EQ(app->Run(), 0);
        std::optional<eq::Image> loaded = eq::LoadImageFile(file);
        ASSERT_TRUE(loaded.has_value()) << file;
        shot = std::move(*loaded);
        if (const char* keep = std::getenv("EQ_SHOTS_DIR"); keep && *keep)
            std::filesystem::copy_file(file, std::filesystem::path(keep) / (_settings.name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void Close() {
        app.reset();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        eq::Log::SetEnabled(true);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::string file;
    std::unique_ptr<eq::App> app;
    eq::GameObject* root = nullptr;
    eq::Image shot;
};
