#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "render/ScreenshotRun.h"

namespace {

// The executable's screenshot of the first screen: the main page over the level built behind it.
class MainPageRender : public testing::Test, protected ScreenshotRun {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Shoot({.name = "main-page", .frame = 20})); }
    void TearDown() override { Close(); }

    // The screenshot's pixels inside an object's rectangle.
    std::vector<glm::vec3> PixelsOf(const std::string& path) const {
        const auto corners = root->transform()
                                 ->Find(path)
                                 ->gameObject()
                                 ->GetComponent<eq::ui::RectTransform>()
                                 ->GetScreenCorners();
        std::vector<glm::vec3> pixels;
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y)
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x)
                if (x >= 0 && y >= 0 && x < shot.width && y < shot.height)
                    pixels.emplace_back(shot.At(x, shot.height - 1 - y));
        return pixels;
    }
    static float Share(const std::vector<glm::vec3>& pixels, const glm::vec3& color,
                       float tolerance = 0.15f) {
        int close = 0;
        for (const glm::vec3& p : pixels)
            if (glm::length(p - color) < tolerance) ++close;
        return pixels.empty() ? 0.0f : static_cast<float>(close) / static_cast<float>(pixels.size());
    }
    static glm::vec3 Hex(unsigned rgb) {
        return glm::vec3((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255) / 255.0f;
    }
};

TEST_F(MainPageRender, ShowsTheTitleAndStoreButtonsOverTheSkyAndTheLevel) {
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);

    // Not blank: the sky, the level and the UI give many colours.
    std::set<int> colours;
    for (int y = 0; y < shot.height; y += 8)
        for (int x = 0; x < shot.width; x += 8) {
            const glm::vec3 c(shot.At(x, y));
            colours.insert(static_cast<int>(c.r * 15) * 256 + static_cast<int>(c.g * 15) * 16 +
                           static_cast<int>(c.b * 15));
        }
    EXPECT_GT(colours.size(), 30u) << file;

    // The sky fills the top corner beside the debug button: lit, and none of the UI's colours.
    const glm::vec3 sky(shot.At(shot.width - 4, 3));
    EXPECT_GT(sky.r + sky.g + sky.b, 0.9f) << file;
    EXPECT_GT(glm::length(sky - Hex(0x7B5CFA)), 0.3f) << file;

    // The level's track runs below the horizon in the middle of the screen.
    const glm::vec3 track(shot.At(shot.width / 2, shot.height * 3 / 4));
    EXPECT_GT(glm::length(track - sky), 0.1f) << file;

    const auto title = PixelsOf("UI/MainPage/Tabs/BonusLevelTab/Header/Title");
    EXPECT_GT(Share(title, glm::vec3(1)), 0.08f) << "white letters " << file;
    EXPECT_GT(Share(title, Hex(0x5B3FD6)), 0.05f) << "their purple outline " << file;
    EXPECT_GT(Share(PixelsOf("UI/MainPage/Tabs/BonusLevelTab/CharacterStoreButton/Face"), Hex(0x7B5CFA)),
              0.5f)
        << file;
    EXPECT_GT(Share(PixelsOf("UI/MainPage/Tabs/BonusLevelTab/PoleStoreButton/Face"), Hex(0xFF8A3D)), 0.5f)
        << file;
}

}  // namespace
