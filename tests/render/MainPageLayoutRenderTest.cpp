/*
 * Draws the game's main page headless at several window sizes and judges the geometry of its texts
 * rather than its pixels. SetUp takes the whole screenshot through Shoot and leaves the app up, so
 * the test reads rectangles from the live objects under root. TextsUnder turns a subtree into
 * labelled screen rectangles, which ExpectClearLayout and ExpectOutlinedOrBacked then check.
 * TearDown destroys the app, so what was gathered is for use within one test body.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/SavedData.h"
#include "core/TickClock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/ScreenshotRun.h"

namespace {

struct Window {
    int width, height;
};

// The main page of a player well into the game (coins, a best score, level 6, offline earnings
// waiting) drawn on a window of each shape. Every text shown must fit its box, sit on the screen, keep
// clear of the others and read over the game. Set EQ_SHOTS_DIR to keep the screenshots for a look.
class MainPageLayoutRender : public testing::TestWithParam<Window>, protected ScreenshotRun {
protected:
    void SetUp() override {
        const Window window = GetParam();
        ASSERT_NO_FATAL_FAILURE(
            Shoot({.name = "main-page-" + std::to_string(window.width) + "x" + std::to_string(window.height),
                   .frame = 40,
                   .width = window.width,
                   .height = window.height},
                  {}, [] {
                      // Passed as the after-scene callback: the scene is already built, but no
                      // frame has run yet, so all 40 frames see these values.
                      SavedData& saved = *SavedData::Instance();
                      saved.SetSoftCurrency(123456);
                      saved.SetBestScore(98765);
                      saved.SetCurrentLevelIndex(5);
                      saved.SetIdleCoinsLevel(0);
                      // The test's check that the popup is showing rests on this absence.
                      saved.SetLastPause(TickClock::Now() - 30 * TickClock::kTicksPerHour);
                  }));
    }
    void TearDown() override { Close(); }

    struct Shown {
        std::string path;
        // Points into the running scene and is not owned here.
        const eq::ui::Text* text;
        glm::vec2 min, max;
    };
    // The texts shown under an object, with their screen rectangles.
    std::vector<Shown> TextsUnder(const std::string& path) const {
        std::vector<Shown> found;
        eq::GameObject* from = root->transform()->Find(path)->gameObject();
        for (const eq::ui::Text* text : from->GetComponentsInChildren<eq::ui::Text>()) {
            // An empty text draws nothing, so its box may overlap others freely. Inactive objects
            // are not filtered here; the caller does that where it matters.
            if (text->text.empty()) continue;
            const auto corners = text->GetComponent<eq::ui::RectTransform>()->GetScreenCorners();
            found.push_back(
                {text->gameObject()->name() + " \"" + text->text + "\"", text, corners[0], corners[2]});
        }
        return found;
    }
    void ExpectClearLayout(const std::vector<Shown>& texts) const {
        const Window window = GetParam();
        for (const Shown& shown : texts) {
            EXPECT_TRUE(shown.text->fits()) << shown.path << " is clipped";
            // One pixel of slack on each side absorbs rounding: on a 720 wide window x may run
            // from -1 to 721.
            EXPECT_GE(shown.min.x, -1) << shown.path;
            EXPECT_GE(shown.min.y, -1) << shown.path;
            EXPECT_LE(shown.max.x, window.width + 1) << shown.path;
            EXPECT_LE(shown.max.y, window.height + 1) << shown.path;
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Shown& a = texts[i];
                const Shown& b = texts[j];
                // Two boxes are apart once one ends before the other starts on either axis. Shared
                // edges pass: a box ending at x 100 and one starting at 100 do not overlap.
                const bool apart =
                    a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
                EXPECT_TRUE(apart) << a.path << " overlaps " << b.path;
            }
    }

    // Text over the game needs an outline or an opaque enough backing under all of it, so it reads
    // over every skin.
    void ExpectOutlinedOrBacked(const std::vector<Shown>& texts, const std::string& under) const {
        struct Backing {
            glm::vec2 min, max;
        };
        std::vector<Backing> backings;
        eq::GameObject* from = root->transform()->Find(under)->gameObject();
        for (const eq::ui::Image* image : from->GetComponentsInChildren<eq::ui::Image>()) {
            // Fainter images are no backing, since the game would show through them.
            if (image->color.a < 0.6f) continue;
            const auto corners = image->GetComponent<eq::ui::RectTransform>()->GetScreenCorners();
            backings.push_back({corners[0], corners[2]});
        }
        for (const Shown& shown : texts) {
            if (shown.text->effect == eq::ui::TextEffect::Outline) continue;
            bool backed = false;
            // One image must cover the whole text by itself; two that each cover half do not
            // count. With the pixel of slack, a text from x 100 to 200 accepts a backing from 101
            // to 199.
            for (const Backing& backing : backings)
                backed |= backing.min.x <= shown.min.x + 1 && backing.min.y <= shown.min.y + 1 &&
                          backing.max.x >= shown.max.x - 1 && backing.max.y >= shown.max.y - 1;
            EXPECT_TRUE(backed) << shown.path << " has neither an outline nor a backing";
        }
    }
};

TEST_P(MainPageLayoutRender, EveryTextOfThePageAndThePopupFitsOnScreenAndKeepsClearOfTheOthers) {
    const std::string popup = "UI/MainPage/OfflineEarningsPopup";
    ASSERT_TRUE(root->transform()->Find(popup)->gameObject()->activeInHierarchy()) << "30 hours away";
    std::vector<Shown> page;
    for (const Shown& shown : TextsUnder("UI/MainPage/Tabs"))
        if (shown.text->gameObject()->activeInHierarchy()) page.push_back(shown);
    for (const Shown& shown : TextsUnder("UI/MainPage/Tutorials")) page.push_back(shown);
    // Guards against passing on an empty or nearly empty list, for which the checks below would
    // find nothing wrong.
    ASSERT_GT(page.size(), 12u) << "the tab's texts, the cells and the tutorial";
    ExpectClearLayout(page);
    ExpectOutlinedOrBacked(page, "UI/MainPage/Tabs");
    // Checked apart from the page, so the popup's texts are compared only with each other and not
    // with those it may cover.
    ExpectClearLayout(TextsUnder(popup));
}

INSTANTIATE_TEST_SUITE_P(Windows, MainPageLayoutRender,
                         testing::Values(Window{720, 1280}, Window{960, 1280}, Window{720, 1560}),
                         [](const testing::TestParamInfo<Window>& shape) {
                             // Gives names such as 720x1280; gtest accepts only letters, digits
                             // and underscores here.
                             return std::to_string(shape.param.width) + "x" +
                                    std::to_string(shape.param.height);
                         });

}  // namespace
