#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "render/ScreenshotRun.h"

namespace {

// The game run to a screenshot, for the draw calls of the frame it shows.
class DrawBudgetRender : public testing::Test, protected ScreenshotRun {
protected:
    void TearDown() override { Close(); }
};

// A frame of the main page and of level 1 under way keeps within 40 draw calls, the shadow map's and
// the sky's included: copies of a mesh draw together and each layer's scenery is one mesh.
TEST_F(DrawBudgetRender, AFrameOfTheMainPageOrOfPlayMakesAtMostFortyDrawCalls) {
    struct Case {
        const char* name;
        const char* touches;
        int frame;
    };
    for (const Case& c :
         {Case{"main page", "", 20}, Case{"level 1", "10 down 270 700\n11 up 270 700\n", 300}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Shoot({.name = "draw-budget",
                                       .frame = c.frame,
                                       .width = 720,
                                       .height = 1280,
                                       .seed = 7,
                                       .touches = c.touches}));
        ASSERT_NE(app->renderer(), nullptr);
        const eq::Renderer::DrawCounts scene = app->renderer()->lastDraws();
        const int ui = app->ui().lastDrawCalls();
        Close();
        ASSERT_GT(scene.meshes, 0);
        EXPECT_GT(scene.shadowCasters, 0) << "the default device rank draws shadows";
        constexpr int kSky = 1;
        EXPECT_LE(scene.meshes + scene.shadowCasters + kSky + ui, 40)
            << scene.meshes << " mesh, " << scene.shadowCasters << " shadow and " << ui << " UI draws";
    }
}

}  // namespace
