#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

#include <unistd.h>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/render/Image.h"
#include "flow/GameContent.h"

namespace {

// The lineup of every character as the executable draws it with --scene CharacterLineup --screenshot.
TEST(CharacterLineupRender, ShowsManyColouredFiguresOnThePlainBackground) {
    eq::Time::Reset();
    const auto folder = std::filesystem::temp_directory_path() / ("eq-lineup-" + std::to_string(::getpid()));
    eq::LaunchOptions options;
    options.headless = true;
    options.dataDir = (folder / "data").string();
    options.screenshotPath = (folder / "lineup.png").string();
    options.screenshotFrame = 5;
    {
        eq::App app(options);
        ASSERT_TRUE(app.Start()) << "no offscreen GLES context";
        RegisterGameContent();
        ASSERT_NE(InstantiateScene(app.scene(), "CharacterLineup"), nullptr);
        ASSERT_EQ(app.Run(), 0);
    }
    const std::optional<eq::Image> shot = eq::LoadImageFile(options.screenshotPath);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(shot.has_value());

    // Off the figures: the pale background.
    const glm::vec4 background = shot->At(4, 4);
    EXPECT_GT(background.r, 0.8f);
    // On them: a good share of the picture, in many different colours (each look has its own).
    int figure = 0, sampled = 0;
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < shot->height; y += 4)
        for (int x = 0; x < shot->width; x += 4, ++sampled) {
            const glm::vec4 pixel = shot->At(x, y);
            if (glm::length(glm::vec3(pixel - background)) < 0.25f) continue;
            ++figure;
            colours.insert({int(pixel.r * 4), int(pixel.g * 4), int(pixel.b * 4)});
        }
    EXPECT_GT(figure, sampled / 20);
    EXPECT_GT(colours.size(), 20u);
}

}  // namespace
