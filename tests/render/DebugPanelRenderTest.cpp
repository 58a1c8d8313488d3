#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "render/ScreenshotRun.h"

namespace {

// The executable's screenshot of the main page with the debug panel opened by F1 in the first frame.
class DebugPanelRender : public testing::Test, protected ScreenshotRun {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Shoot({.name = "debug-panel", .frame = 20}, {}, [this] {
            app->input().Queue({.type = eq::InputEvent::Type::KeyDown, .key = SDLK_F1});
        }));
    }
    void TearDown() override { Close(); }

    // The share of pixels close to `color` in a rectangle of the shot, from its top left.
    float Share(int left, int top, int width, int height, const glm::vec3& color) const {
        int close = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                if (glm::length(glm::vec3(shot.At(x, y)) - color) < 0.08f) ++close;
        return static_cast<float>(close) / static_cast<float>(width * height);
    }
};

TEST_F(DebugPanelRender, F1DrawsTheDebugWindowOverTheMainPage) {
    ASSERT_TRUE(root->transform()->Find("UI/MainPage/DebugPanel")->gameObject()->activeInHierarchy());
    // The window's dark body, near black in the developer windows' style, fills a block of the
    // screen where the main page has none of that colour.
    EXPECT_GT(Share(70, 120, 200, 200, glm::vec3(0.06f)), 0.3f) << file;
    EXPECT_LT(Share(shot.width - 60, shot.height - 60, 40, 40, glm::vec3(0.06f)), 0.05f) << file;
}

}  // namespace
