#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>
#include <glm/geometric.hpp>

#include "core/SavedData.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/render/Image.h"
#include "flow/GameContent.h"

namespace {

// The executable's screenshot of the main page with the debug panel opened by F1 in the first frame.
class DebugPanelRender : public testing::Test {
protected:
    void SetUp() override {
        eq::Time::Reset();
        folder = std::filesystem::temp_directory_path() / ("eq-debug-panel-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        eq::LaunchOptions options;
        options.headless = true;
        options.dataDir = (folder / "data").string();
        options.screenshotPath = (folder / "debug-panel.png").string();
        options.screenshotFrame = 20;
        app = std::make_unique<eq::App>(options);
        ASSERT_TRUE(app->Start()) << "no offscreen GLES context";
        RegisterGameContent();
        root = InstantiateScene(app->scene(), "Game");
        ASSERT_NE(root, nullptr);
        app->input().Queue({.type = eq::InputEvent::Type::KeyDown, .key = SDLK_F1});
        ASSERT_EQ(app->Run(), 0);
        std::optional<eq::Image> loaded = eq::LoadImageFile(options.screenshotPath);
        ASSERT_TRUE(loaded.has_value());
        shot = std::move(*loaded);
        file = options.screenshotPath;
    }
    void TearDown() override {
        app.reset();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        eq::Log::SetEnabled(true);
        std::filesystem::remove_all(folder);
    }

    // The share of pixels close to `color` in a rectangle of the shot, from its top left.
    float Share(int left, int top, int width, int height, const glm::vec3& color) const {
        int close = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                if (glm::length(glm::vec3(shot.At(x, y)) - color) < 0.08f) ++close;
        return static_cast<float>(close) / static_cast<float>(width * height);
    }

    std::filesystem::path folder;
    std::string file;
    std::unique_ptr<eq::App> app;
    eq::GameObject* root = nullptr;
    eq::Image shot;
};

TEST_F(DebugPanelRender, F1DrawsTheDebugWindowOverTheMainPage) {
    ASSERT_TRUE(root->transform()->Find("UI/MainPage/DebugPanel")->gameObject()->activeInHierarchy());
    // The window's dark body, near black in the developer windows' style, fills a block of the
    // screen where the main page has none of that colour.
    EXPECT_GT(Share(70, 120, 200, 200, glm::vec3(0.06f)), 0.3f) << file;
    EXPECT_LT(Share(shot.width - 60, shot.height - 60, 40, 40, glm::vec3(0.06f)), 0.05f) << file;
}

}  // namespace
