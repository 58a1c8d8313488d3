/*
 * Plays level 1 to frame 200 at each of three window sizes and judges the header of the in-game
 * page in two ways: by the rectangles its live objects report, and by the colours the saved
 * picture holds inside them. SetUp makes the shot before the test body and leaves both the picture
 * and the object tree open; TearDown closes them. Rectangles count y from the bottom and the
 * picture counts rows from the top, so PixelsOf turns one into the other.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "render/ScreenshotRun.h"

namespace {

const std::string kHeader = "UI/InGamePage/Tabs/InGamePageTab/Header";

struct Window {
    int width;
    int height;
};

// The executable's screenshot a few seconds into level 1, started by a tap: the in-game page over
// the running level.
class InGamePageRender : public testing::TestWithParam<Window>, protected ScreenshotRun {
protected:
    void SetUp() override {
        const Window window = GetParam();
        // The tap follows the window's size: 360 960 at 720x1280, 360 1170 at 720x1560.
        const std::string at = std::to_string(window.width / 2) + " " + std::to_string(window.height * 3 / 4);
        // A fatal failure inside Shoot only leaves Shoot; the macro makes SetUp stop as well, and
        // the test body is then skipped.
        ASSERT_NO_FATAL_FAILURE(
            Shoot({.name = "in-game-" + std::to_string(window.width) + "x" + std::to_string(window.height),
                   .frame = 200,
                   .width = window.width,
                   .height = window.height,
                   .touches = "10 down " + at + "\n11 up " + at + "\n"}));
    }
    void TearDown() override { Close(); }

    // Screen corners (bottom left, top right) of an object's rectangle.
    std::array<glm::vec2, 2> Box(const std::string& path) const {
        // The path must lead to an object with a RectTransform, since each result is used at once.
        const auto corners = root->transform()
                                 ->Find(path)
                                 ->gameObject()
                                 ->GetComponent<eq::ui::RectTransform>()
                                 ->GetScreenCorners();
        return {corners[0], corners[2]};
    }
    // Parts of the rectangle off the screen are left out, so the list can be empty.
    std::vector<glm::vec3> PixelsOf(const std::string& path) const {
        const auto [low, high] = Box(path);
        std::vector<glm::vec3> pixels;
        // Edges are cut to whole pixels and the upper one is left out: 10.6 to 20.2 covers 10 to
        // 19. In a shot 1280 high, y = 1200 reads picture row 79.
        for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
            for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x)
                if (x >= 0 && y >= 0 && x < shot.width && y < shot.height)
                    pixels.emplace_back(shot.At(x, shot.height - 1 - y));
        return pixels;
    }
    // Closeness is the straight distance between colours with channels from 0 to 1, so 0.15 allows
    // about 38 steps of 255 in a single channel.
    static float Share(const std::vector<glm::vec3>& pixels, const glm::vec3& color,
                       float tolerance = 0.15f) {
        int close = 0;
        for (const glm::vec3& p : pixels)
            if (glm::length(p - color) < tolerance) ++close;
        // No pixels counts as a share of 0, which fails the lower bounds below instead of dividing
        // by zero.
        return pixels.empty() ? 0.0f : static_cast<float>(close) / static_cast<float>(pixels.size());
    }
    // 0xFFC83D becomes 255, 200, 61 and then about (1, 0.78, 0.24).
    static glm::vec3 Hex(unsigned rgb) {
        return glm::vec3((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255) / 255.0f;
    }
};

TEST_P(InGamePageRender, TheHeaderFitsTheScreenWithoutOverlapsAndReadsOverTheLevel) {
    // Each control of the header lies on the screen and clear of the others.
    const std::vector<std::string> parts = {"PauseButton", "LevelProgress", "CoinCounter", "ScoreGroup"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto [low, high] = Box(kHeader + "/" + parts[i]);
        EXPECT_GE(low.x, 0) << parts[i];
        EXPECT_LE(high.x, shot.width) << parts[i];
        EXPECT_LE(high.y, shot.height) << parts[i];
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const auto [otherLow, otherHigh] = Box(kHeader + "/" + parts[j]);
            // One rectangle has to end before the other begins on either axis; edges that just
            // touch count as apart.
            const bool apart =
                high.x <= otherLow.x || otherHigh.x <= low.x || high.y <= otherLow.y || otherHigh.y <= low.y;
            EXPECT_TRUE(apart) << parts[i] << " and " << parts[j] << " overlap " << file;
        }
    }

    // The score: white figures with a dark outline; the coin icon; the bar filled in yellow from
    // the purple badge of this level; the white pause button.
    const auto score = PixelsOf(kHeader + "/ScoreGroup/Score");
    // The bar is low because it is a share of the whole box: of 10,000 pixels, more than 40 must
    // match.
    EXPECT_GT(Share(score, glm::vec3(1)), 0.004f) << file;
    EXPECT_GT(Share(score, Hex(0x2B2D42)), 0.004f) << file;
    EXPECT_GT(Share(PixelsOf(kHeader + "/CoinCounter/CoinIcon"), Hex(0xFFC83D), 0.25f), 0.3f) << file;
    EXPECT_GT(Share(PixelsOf(kHeader + "/LevelProgress/Bar/Fill"), Hex(0xFFD23F)), 0.05f)
        << "some progress " << file;
    EXPECT_GT(Share(PixelsOf(kHeader + "/LevelProgress/Current/Face"), Hex(0x7B5CFA)), 0.5f) << file;
    EXPECT_GT(Share(PixelsOf(kHeader + "/PauseButton/Face"), glm::vec3(1), 0.2f), 0.4f) << file;
}

// 9:16, 9:19.5 and 3:4.
INSTANTIATE_TEST_SUITE_P(Windows, InGamePageRender,
                         testing::Values(Window{720, 1280}, Window{720, 1560}, Window{960, 1280}),
                         [](const testing::TestParamInfo<Window>& shown) {
                             // Test names take only letters, digits and underscores, hence the x
                             // between the numbers.
                             return std::to_string(shown.param.width) + "x" +
                                    std::to_string(shown.param.height);
                         });

}  // namespace
