#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>
#include <glm/geometric.hpp>

#include "flow/GameContent.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/render/Image.h"

namespace {

// The demo template as the executable draws it with --scene Demo --screenshot.
TEST(DemoSceneRender, SkyOnTopLitPrimitivesAndRailsBelow) {
    eq::Time::Reset();
    const auto folder = std::filesystem::temp_directory_path() / ("eq-demo-" + std::to_string(::getpid()));
    eq::LaunchOptions options;
    options.headless = true;
    options.dataDir = (folder / "data").string();
    options.screenshotPath = (folder / "demo.png").string();
    options.screenshotFrame = 30;
    {
        eq::App app(options);
        ASSERT_TRUE(app.Start()) << "no offscreen GLES context";
        RegisterGameContent();
        ASSERT_NE(InstantiateScene(app.scene(), "Demo"), nullptr);
        ASSERT_EQ(app.Run(), 0);
    }
    const std::optional<eq::Image> shot = eq::LoadImageFile(options.screenshotPath);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(shot.has_value());

    // The top of the picture is the sky's top colour, a clear blue.
    const glm::vec4 sky = shot->At(shot->width / 2, 2);
    EXPECT_GT(sky.b, sky.r + 0.2f);
    // The bottom is the green floor, lit.
    const glm::vec4 floor = shot->At(shot->width / 2, shot->height - 20);
    EXPECT_GT(floor.g, floor.r);
    EXPECT_GT(floor.g, 0.4f);
    // Something stands on it: the picture is far from one flat colour.
    int differing = 0;
    for (int y = 0; y < shot->height; y += 8)
        for (int x = 0; x < shot->width; x += 8)
            if (glm::length(shot->At(x, y) - floor) > 0.3f && glm::length(shot->At(x, y) - sky) > 0.3f)
                ++differing;
    EXPECT_GT(differing, 200);
}

}  // namespace
