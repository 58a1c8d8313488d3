#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/SavedData.h"
#include "design/DesignData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/TouchScript.h"
#include "engine/platform/App.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameContent.h"

namespace {

struct Draws {
    eq::Renderer::DrawCounts scene;
    int ui = 0;
};

// The draw calls of the game's frame `frame`, drawn at 720x1280 after the touches.
Draws DrawsAt(const std::string& touches, int frame) {
    Draws draws;
    eq::Time::Reset();
    const auto folder =
        std::filesystem::temp_directory_path() / ("eq-draw-budget-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        eq::LaunchOptions options;
        options.headless = true;
        options.seed = 7;
        options.windowWidth = 720;
        options.windowHeight = 1280;
        options.dataDir = (folder / "data").string();
        // Headless runs draw for a screenshot; this one is never taken, as the frames are run here.
        options.screenshotPath = (folder / "never.png").string();
        options.screenshotFrame = -1;
        eq::App app(options);
        if (!app.Start() || !app.renderer()) {
            ADD_FAILURE() << "no offscreen GLES context";
            return draws;
        }
        app.PlayTouchScript(eq::ParseTouchScript(touches).lines);
        RegisterGameContent();
        if (!InstantiateScene(app.scene(), "Game")) {
            ADD_FAILURE() << "the scene does not build";
            return draws;
        }
        for (int i = 0; i < frame; ++i) {
            app.loop().SetRendering(i + eq::App::kFramesDrawnForAShot >= frame);
            app.loop().RunFrame(1.0f / 60);
        }
        draws = {app.renderer()->lastDraws(), app.ui().lastDrawCalls()};
    }
    SavedData::ResetForTests();
    DesignData::ResetForTests();
    eq::Log::SetEnabled(true);
    std::filesystem::remove_all(folder);
    return draws;
}

// A frame of the main page and of level 1 under way keeps within 40 draw calls, the shadow map's and
// the sky's included: copies of a mesh draw together and each layer's scenery is one mesh.
TEST(DrawBudgetRender, AFrameOfTheMainPageOrOfPlayMakesAtMostFortyDrawCalls) {
    struct Case {
        const char* name;
        const char* touches;
        int frame;
    };
    for (const Case& c :
         {Case{"main page", "", 20}, Case{"level 1", "10 down 270 700\n11 up 270 700\n", 300}}) {
        SCOPED_TRACE(c.name);
        const Draws draws = DrawsAt(c.touches, c.frame);
        ASSERT_GT(draws.scene.meshes, 0);
        EXPECT_GT(draws.scene.shadowCasters, 0) << "the default device rank draws shadows";
        constexpr int kSky = 1;
        EXPECT_LE(draws.scene.meshes + draws.scene.shadowCasters + kSky + draws.ui, 40)
            << draws.scene.meshes << " mesh, " << draws.scene.shadowCasters << " shadow and " << draws.ui
            << " UI draws";
    }
}

}  // namespace
