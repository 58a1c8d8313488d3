#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "player/PlayerController.h"
#include "render/PageShots.h"

namespace {

struct Window {
    int width;
    int height;
    const char* name;
};

// A text's letters on the screen, in pixels from the bottom left.
struct Ink {
    std::string path;
    glm::vec2 min{0};
    glm::vec2 max{0};
};

// The end pages drawn over a real level, shot at the moments a player sees them: the win page's
// reward and its way on, the game-over page, and the balloon page before and after its pops. Every
// text of the page must fit its box at the size it is drawn, stay on the screen and keep clear of
// the others.
class EndPagesRender : public testing::TestWithParam<Window>, protected PageShots {
protected:
    void SetUp() override {
        Launch(std::string("end-pages-") + GetParam().name, GetParam().width, GetParam().height);
        ui = UIManager::Instance();
    }
    void TearDown() override { Close(); }

    void Press(int key) {
        app->input().Queue({eq::InputEvent::Type::KeyDown, 0, {}, key});
        Frames(1);
        app->input().Queue({eq::InputEvent::Type::KeyUp, 0, {}, key});
        Frames(2);
    }
    const CohortDesign& Cohort() const { return *DesignData::LoadedCohort(); }

    // Every shown text under the page: laid out as it is drawn, it fits its box, its letters stay on
    // the screen, and no two texts' letters meet.
    void ExpectReadableTexts(const std::string& page) {
        std::vector<Ink> inks;
        eq::GameObject* pageObject = Find(page);
        ASSERT_NE(pageObject, nullptr) << page;
        for (eq::ui::Text* text : pageObject->GetComponentsInChildren<eq::ui::Text>()) {
            if (text->text.empty() || text->color.a <= 0) continue;
            const std::string path = text->gameObject()->name() + " \"" + text->text + "\"";
            const auto* rect = text->GetComponent<eq::ui::RectTransform>();
            ASSERT_NE(rect, nullptr) << path;
            const auto corners = rect->GetScreenCorners();
            const glm::vec2 origin = corners[0];
            const glm::vec2 box = glm::round(corners[2] - corners[0]);
            eq::TextSettings settings{text->renderedPixelSize(), text->alignment, text->lineSpacing,
                                      text->wrap, box};
            const eq::TextLayoutResult layout = eq::LayoutText(
                *eq::Font::Load(text->font), eq::DecodeUtf8(text->text), settings, eq::GlyphAtlas::Shared());
            EXPECT_TRUE(layout.fits) << path << " does not fit its box at " << settings.pixelSize << " px in "
                                     << file;
            if (text->bestFit) {
                EXPECT_GE(text->renderedPixelSize(), text->minFontSize) << path << " in " << file;
            }
            Ink ink{path, glm::vec2(1e9f), glm::vec2(-1e9f)};
            for (const eq::PlacedGlyph& glyph : layout.glyphs) {
                ink.min = glm::min(ink.min, origin + glyph.min);
                ink.max = glm::max(ink.max, origin + glyph.max);
            }
            if (layout.glyphs.empty()) continue;
            EXPECT_GE(ink.min.x, 0) << path << " leaves the screen in " << file;
            EXPECT_GE(ink.min.y, 0) << path << " leaves the screen in " << file;
            EXPECT_LE(ink.max.x, static_cast<float>(shot.width)) << path << " leaves the screen in " << file;
            EXPECT_LE(ink.max.y, static_cast<float>(shot.height)) << path << " leaves the screen in " << file;
            inks.push_back(ink);
        }
        EXPECT_FALSE(inks.empty()) << page;
        for (std::size_t a = 0; a < inks.size(); ++a)
            for (std::size_t b = a + 1; b < inks.size(); ++b) {
                const bool apart = inks[a].max.x <= inks[b].min.x || inks[b].max.x <= inks[a].min.x ||
                                   inks[a].max.y <= inks[b].min.y || inks[b].max.y <= inks[a].min.y;
                EXPECT_TRUE(apart) << inks[a].path << " and " << inks[b].path << " overlap in " << file;
            }
    }

    // The share of an object's on-screen pixels close to a colour.
    float ShareOf(const std::string& path, unsigned rgb, float tolerance = 0.15f) const {
        const glm::vec3 color = glm::vec3((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255) / 255.0f;
        const auto corners = Find(path)->GetComponent<eq::ui::RectTransform>()->GetScreenCorners();
        int close = 0, all = 0;
        for (int y = std::max(0, static_cast<int>(corners[0].y));
             y < std::min(shot.height, static_cast<int>(corners[2].y)); ++y)
            for (int x = std::max(0, static_cast<int>(corners[0].x));
                 x < std::min(shot.width, static_cast<int>(corners[2].x)); ++x) {
                ++all;
                if (glm::length(Pixel(x, y) - color) < tolerance) ++close;
            }
        return all ? static_cast<float>(close) / static_cast<float>(all) : 0.0f;
    }

    UIManager* ui = nullptr;
};

TEST_P(EndPagesRender, EachEndPageKeepsItsTextsInsideTheirBoxesApartAndOnTheirBackings) {
    const std::string win = "UI/WinPage/Tabs/LevelWinTabFinishType2";
    Frames(3);
    TapAtScreen(
        glm::vec2(static_cast<float>(GetParam().width) * 0.5f, static_cast<float>(GetParam().height) * 0.5f));
    // A long score, so the widest numbers are the ones measured.
    PlayerController::Instance()->scoring.currentScore = 1234567;
    Press(SDLK_w);
    Seconds(Cohort().finish.winPageDelay + 0.7f);
    ASSERT_EQ(CurrentPage(), "WinPage");
    Shoot("win-reward");
    ExpectReadableTexts("UI/WinPage");
    EXPECT_GT(ShareOf(win + "/Card/Face", 0xFFF8EC), 0.5f) << "the results sit on their card " << file;
    EXPECT_GT(ShareOf(win + "/RvCollectButton", 0xFF8A3D), 0.3f) << file;

    Seconds(Cohort().uiSettings.levelWinShowContinueButtonDelay);
    Shoot("win-way-on");
    ExpectReadableTexts("UI/WinPage");
    EXPECT_GT(ShareOf(win + "/NextButton", 0x34C759, 0.2f), 0.3f) << file;

    TapOn(win + "/NextButton");
    ASSERT_EQ(CurrentPage(), "MainPage");
    TapAtScreen(
        glm::vec2(static_cast<float>(GetParam().width) * 0.5f, static_cast<float>(GetParam().height) * 0.5f));
    Press(SDLK_d);
    Seconds(Cohort().finish.gameoverPageDelay + 0.5f);
    ASSERT_EQ(CurrentPage(), "GameOverPage");
    Shoot("game-over");
    ExpectReadableTexts("UI/GameOverPage");
    EXPECT_GT(ShareOf("UI/GameOverPage/Tabs/GameOverTab/RestartButton", 0x34C759, 0.2f), 0.3f) << file;

    UIManager::Open(&UIManager::collectBalloonsPage);
    Frames(3);
    Shoot("balloons");
    ExpectReadableTexts("UI/CollectBallonsPage");
    const std::string rows = "UI/CollectBallonsPage/Tabs/CollectBallonsTab/";
    for (const std::string row : {"Row1", "Row2"}) {
        const std::vector<eq::Transform*> balloons = Find(rows + row)->transform()->children();
        ASSERT_EQ(balloons.size(), 3u);
    }
    for (int i = 0; i < 3; ++i) {
        eq::Transform* balloon = Find(rows + "Row1")->transform()->children()[static_cast<std::size_t>(i)];
        const auto corners = balloon->gameObject()->GetComponent<eq::ui::RectTransform>()->GetScreenCorners();
        TapAtScreen((corners[0] + corners[2]) * 0.5f);
    }
    Seconds(4);
    Shoot("balloons-collected");
    ExpectReadableTexts("UI/CollectBallonsPage");
    EXPECT_TRUE(Find(rows + "ContinueButton")->activeSelf()) << file;
}

// The two overlays a player opens by hand are held to the same rules: the settings menu folded out
// over the main page, and the pause card over the run.
TEST_P(EndPagesRender, TheSettingsMenuAndThePauseCardKeepTheirTextsInsideTheirBoxesApartAndOnTheirBackings) {
    const std::string menu = "UI/MainPage/Tabs/BonusLevelTab/Header/SettingsMenu";
    Frames(3);
    TapOn(menu + "/SettingsButton");
    Seconds(0.5f);
    ASSERT_TRUE(Find(menu + "/MenuContainer")->activeInHierarchy());
    Shoot("settings-menu");
    ExpectReadableTexts(menu);
    EXPECT_GT(ShareOf(menu + "/MenuContainer", 0xFFFFFF, 0.05f), 0.4f) << "the menu sits on its card " << file;
    TapOn(menu + "/SettingsButton");
    Seconds(0.5f);

    TapAtScreen(
        glm::vec2(static_cast<float>(GetParam().width) * 0.5f, static_cast<float>(GetParam().height) * 0.5f));
    ASSERT_EQ(CurrentPage(), "InGamePage");
    TapOn("UI/InGamePage/Tabs/InGamePageTab/Header/PauseButton");
    Frames(3);
    ASSERT_TRUE(Find("UI/InGamePage/PauseContainer")->activeInHierarchy());
    Shoot("paused");
    ExpectReadableTexts("UI/InGamePage/PauseContainer");
    // Nothing of the run, the debug panel included, draws over the card.
    EXPECT_GT(ShareOf("UI/InGamePage/PauseContainer/Card/ResumeButton", 0x34C759, 0.2f), 0.6f) << file;
}

INSTANTIATE_TEST_SUITE_P(Windows, EndPagesRender,
                         testing::Values(Window{720, 1280, "9x16"}, Window{720, 1560, "9x19_5"},
                                         Window{960, 1280, "3x4"}),
                         [](const testing::TestParamInfo<Window>& _info) {
                             return std::string(_info.param.name);
                         });

}  // namespace
