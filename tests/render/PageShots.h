#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/SavedData.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchScript.h"
#include "engine/platform/App.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameContent.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

// The real game headless on a window of a given size, run frame by frame, so a test can tap its pages
// and read back what the player sees: the last frames of each run of frames are drawn. EQ_KEEP_SHOTS=1 keeps the PNGs (the
// log names the folder).
class PageShots {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `_beforeScene` runs once the game is up (its saves open) and before the scene is made.
    void Launch(const std::string& _name, int _width, int _height,
                const std::function<void()>& _beforeScene = {}) {
        eq::Time::Reset();
        folder = std::filesystem::temp_directory_path() / ("eq-" + _name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        eq::LaunchOptions options;
        options.headless = true;
        options.dataDir = (folder / "data").string();
        options.windowWidth = _width;
        options.windowHeight = _height;
        // Naming a screenshot makes a headless run draw; the shots here are read frame by frame.
        options.screenshotPath = (folder / "unused.png").string();
        options.screenshotFrame = -1;
        options.frameTime = kFrame;
        app = std::make_unique<eq::App>(options);
        ASSERT_TRUE(app->Start()) << "no offscreen GLES context";
        if (_beforeScene) _beforeScene();
        RegisterGameContent();
        root = InstantiateScene(app->scene(), "Game");
        ASSERT_NE(root, nullptr);
    }
    void Close() {
        app.reset();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        eq::Log::SetEnabled(true);
        if (std::getenv("EQ_KEEP_SHOTS"))
            std::printf("shots kept in %s\n", folder.string().c_str());
        else
            std::filesystem::remove_all(folder);
    }

    void Frames(int _count) {
        for (int i = 0; i < _count; ++i) {
            app->loop().SetRendering(i + eq::App::kFramesDrawnForAShot >= _count);
            app->loop().RunFrame(kFrame);
        }
    }
    void Seconds(float _seconds) { Frames(static_cast<int>(_seconds / kFrame) + 1); }
    void TapAtScreen(glm::vec2 _screen) {
        const glm::vec2 window = app->windowMapping().ToWindow(_screen);
        const std::string at = std::to_string(window.x) + " " + std::to_string(window.y);
        const eq::TouchScriptParse script = eq::ParseTouchScript("0 down " + at + "\n1 up " + at + "\n");
        ASSERT_TRUE(script.error.empty()) << script.error;
        app->PlayTouchScript(script.lines);
        Frames(4);
    }
    void TapOn(const std::string& _path) {
        eq::GameObject* control = Find(_path);
        ASSERT_NE(control, nullptr) << _path;
        const auto corners = control->GetComponent<eq::ui::RectTransform>()->GetScreenCorners();
        TapAtScreen((corners[0] + corners[2]) * 0.5f);
    }
    eq::GameObject* Find(const std::string& _path) const {
        eq::Transform* found = root->transform()->Find(_path);
        return found ? found->gameObject() : nullptr;
    }
    std::string CurrentPage() const {
        const MenuPage* page = UIManager::Instance()->currentPage.get();
        return page ? page->gameObject()->name() : "none";
    }

    // The frame just drawn, kept as a PNG of the moment's name.
    void Shoot(const std::string& _moment) {
        shot = app->graphics()->ReadPixels();
        file = (folder / (_moment + ".png")).string();
        ASSERT_TRUE(eq::WritePng(file, shot));
    }
    // Column x, row y from the bottom, as the UI places things.
    glm::vec3 Pixel(int _x, int _y) const { return glm::vec3(shot.At(_x, shot.height - 1 - _y)); }

    std::filesystem::path folder;
    std::unique_ptr<eq::App> app;
    eq::GameObject* root = nullptr;
    eq::Image shot;
    std::string file;
};
