#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "design/EnvironmentSettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"
#include "level/EnvironmentSkinManager.h"
#include "level/LevelManager.h"
#include "render/PageShots.h"

namespace {

struct Skin {
    const char* name;
    int position;    // in the list of skins the level draws from
    int levelIndex;  // a boss level draws from the boss skins
};

// Relative luminance of an sRGB colour, as contrast ratios are measured.
float Luminance(glm::vec3 _rgb) {
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(_rgb.r) + 0.7152f * linear(_rgb.g) + 0.0722f * linear(_rgb.b);
}

float Contrast(float _a, float _b) {
    return (std::max(_a, _b) + 0.05f) / (std::min(_a, _b) + 0.05f);
}

// The main page and the in-game page drawn over a level of each environment skin. The letters of
// every text the player reads over the game must stand out from what is drawn right around them
// (their outline, their backing or the world) by a contrast of at least 3 to 1, whatever the sky,
// the ground and the fog.
class PagesOverSkinsRender : public testing::TestWithParam<Skin>, protected PageShots {
protected:
    void SetUp() override {
        Launch(std::string("skins-") + GetParam().name, 720, 1280, [this] {
            // Skins take turns level after level: the one before this case's was the last one shown.
            eq::PlayerPrefs::SetInt(std::string(EnvironmentSkinManager::SAVED_SKIN_INDEX), GetParam().position - 1);
        });
        SavedData::Instance()->SetCurrentLevelIndex(GetParam().levelIndex);
        SavedData::Instance()->SetSoftCurrency(4321);
    }
    void TearDown() override { Close(); }

    std::string SkinShown() const {
        const EnvironmentSkinManager* skins = LevelManager::Instance()->envSkinManager();
        return skins && skins->environmentSkin ? skins->environmentSkin->environtmentName : "none";
    }

    // Every shown text under the object: its letters are found in the shot by their colour, and the
    // pixels a few steps out from them, where no letter is, are what the letters are read against.
    void ExpectLettersStandOut(const std::string& _under) {
        eq::GameObject* from = root->transform()->Find(_under)->gameObject();
        int measured = 0;
        for (const eq::ui::Text* text : from->GetComponentsInChildren<eq::ui::Text>()) {
            if (!text->gameObject()->activeInHierarchy() || text->text.empty() || text->color.a < 0.99f) continue;
            const std::string path = text->gameObject()->name() + " \"" + text->text + "\"";
            const auto corners = text->GetComponent<eq::ui::RectTransform>()->GetScreenCorners();
            const eq::TextSettings settings{text->renderedPixelSize(), text->alignment, text->lineSpacing,
                                            text->wrap, glm::round(corners[2] - corners[0])};
            const eq::TextLayoutResult layout = eq::LayoutText(
                *eq::Font::Load(text->font), eq::DecodeUtf8(text->text), settings, eq::GlyphAtlas::Shared());
            const glm::vec3 fill(text->color);
            const int step = std::max(3, static_cast<int>(text->renderedPixelSize() / 10.0f));
            int letters = 0;
            std::vector<float> around;
            for (const eq::PlacedGlyph& glyph : layout.glyphs) {
                const glm::ivec2 low = glm::ivec2(corners[0] + glyph.min);
                const glm::ivec2 high = glm::ivec2(corners[0] + glyph.max);
                for (int y = std::max(low.y, step); y < std::min(high.y, shot.height - step); ++y)
                    for (int x = std::max(low.x, step); x < std::min(high.x, shot.width - step); ++x) {
                        if (glm::length(Pixel(x, y) - fill) > 0.12f) continue;
                        ++letters;
                        for (const glm::ivec2 out : {glm::ivec2(step, 0), glm::ivec2(-step, 0),
                                                     glm::ivec2(0, step), glm::ivec2(0, -step)}) {
                            const glm::vec3 beside = Pixel(x + out.x, y + out.y);
                            if (glm::length(beside - fill) > 0.3f) around.push_back(Luminance(beside));
                        }
                    }
            }
            if (layout.glyphs.empty()) continue;
            ASSERT_GT(letters, 10) << path << " is not drawn in its colour in " << file;
            ASSERT_FALSE(around.empty()) << path << " in " << file;
            // The middle of what surrounds the letters: a stray pixel of the world does not decide.
            std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
            const float contrast = Contrast(Luminance(fill), around[around.size() / 2]);
            EXPECT_GE(contrast, 3.0f) << path << " over " << GetParam().name << " in " << file;
            ++measured;
        }
        EXPECT_GT(measured, 0) << _under;
    }

};

TEST_P(PagesOverSkinsRender, TheMainAndInGamePagesReadOverTheSkin) {
    Frames(60);
    ASSERT_EQ(CurrentPage(), "MainPage");
    ASSERT_EQ(SkinShown(), GetParam().name);
    Shoot("main-page");
    ExpectLettersStandOut("UI/MainPage");

    TapAtScreen(glm::vec2(360, 640));
    ASSERT_EQ(CurrentPage(), "InGamePage");
    Frames(90);
    Shoot("in-game");
    ExpectLettersStandOut("UI/InGamePage");
    // The first level's hints ride over the world too.
    if (GetParam().levelIndex == 0) ExpectLettersStandOut("UI/FirstPlayTutorial");
}

INSTANTIATE_TEST_SUITE_P(Skins, PagesOverSkinsRender,
                         testing::Values(Skin{"Meadow", 0, 0}, Skin{"Desert", 1, 0}, Skin{"Glacier", 2, 0},
                                         Skin{"Sunset", 3, 0}, Skin{"Volcano", 0, 4}),
                         [](const testing::TestParamInfo<Skin>& _info) { return std::string(_info.param.name); });

}  // namespace
