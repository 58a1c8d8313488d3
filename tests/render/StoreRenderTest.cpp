#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "core/SavedData.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/ScreenshotRun.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"
#include "ui/pages/PrimaryStorePage.h"

namespace {

using StorePage = LazyPage<MenuPage> UIManager::*;

// Opens a store at its first frame, as the main page's buttons do, and then, at the next, does what
// `then` asks on the page's object.
class OpenStore : public eq::Component {
public:
    StorePage page = &UIManager::storePage;
    std::function<void(eq::GameObject&)> then;

    void Update() override {
        if (frames_++ == 0)
            UIManager::Open(page);
        else if (frames_ == 2 && then)
            then(*(UIManager::Instance()->*page)->gameObject());
    }

private:
    int frames_ = 0;
};

struct Window {
    int width;
    int height;
};

// The executable's screenshot of a store, by window shape.
class StoreShot : public testing::TestWithParam<Window>, protected ScreenshotRun {
protected:
    // Starts the game on a fresh save, lets `prepare` change the save before the first frame, opens
    // the page and takes the screenshot at frame 30.
    void ShootStore(StorePage page, const std::string& name, const std::function<void()>& prepare = {},
                    std::function<void(eq::GameObject&)> then = {}) {
        ASSERT_NO_FATAL_FAILURE(Shoot(
            {.name = name + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height),
             .frame = 30,
             .width = GetParam().width,
             .height = GetParam().height},
            prepare, [&] {
                auto* open = root->AddComponent<OpenStore>();
                open->page = page;
                open->then = std::move(then);
            }));
    }
    void TearDown() override { Close(); }

    // Bottom left and top right of an object's rectangle, in screen pixels from the bottom left.
    std::pair<glm::vec2, glm::vec2> Box(const std::string& path) const {
        const auto corners = root->transform()
                                 ->Find(path)
                                 ->gameObject()
                                 ->GetComponent<eq::ui::RectTransform>()
                                 ->GetScreenCorners();
        return {corners[0], corners[2]};
    }
    bool OnScreen(const std::string& path) const {
        const auto [low, high] = Box(path);
        return low.x >= -1 && low.y >= -1 && high.x <= shot.width + 1 && high.y <= shot.height + 1;
    }
    std::vector<glm::vec3> PixelsOf(const std::string& path) const {
        const auto [low, high] = Box(path);
        std::vector<glm::vec3> pixels;
        for (int y = static_cast<int>(low.y) + 2; y < static_cast<int>(high.y) - 2; ++y)
            for (int x = static_cast<int>(low.x) + 2; x < static_cast<int>(high.x) - 2; ++x)
                if (x >= 0 && y >= 0 && x < shot.width && y < shot.height)
                    pixels.emplace_back(shot.At(x, shot.height - 1 - y));
        return pixels;
    }
    static float ShareAwayFrom(const std::vector<glm::vec3>& pixels, const std::vector<glm::vec3>& colors) {
        int away = 0;
        for (const glm::vec3& p : pixels) {
            bool near = false;
            for (const glm::vec3& c : colors) near = near || glm::length(p - c) < 0.08f;
            away += !near;
        }
        return pixels.empty() ? 0.0f : static_cast<float>(away) / static_cast<float>(pixels.size());
    }
    static glm::vec3 Hex(unsigned rgb) {
        return glm::vec3((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255) / 255.0f;
    }
};

class StoreRender : public StoreShot {
protected:
    void SetUp() override { ShootStore(&UIManager::storePage, "store"); }
};

TEST_P(StoreRender, ThePreviewShowsTheSelectedCharacterAndEveryControlFitsTheWindow) {
    const std::string store = "UI/PrimaryStorePage/Tabs/Store/";
    ASSERT_EQ(shot.width, GetParam().width);
    for (const char* part :
         {"Header/CloseButton", "Header/Coins", "GroupTabs/Common", "GroupTabs/Achievements",
          "CommonGroup/BuyButton", "CommonGroup/RvButton", "CommonGroup/Cells/Tango"})
        EXPECT_TRUE(OnScreen(store + part)) << part << " " << file;

    // The groups' cells sit between the tab row and the buttons, clear of both.
    EXPECT_LT(Box(store + "CommonGroup/Cells/Tango").second.y, Box(store + "GroupTabs/Common").first.y)
        << file;
    EXPECT_GT(Box(store + "CommonGroup/Cells/Tango").first.y, Box(store + "CommonGroup/BuyButton").second.y)
        << file;

    // The character drawn by the preview camera stands out from the card and its floor.
    const auto [low, high] = Box(store + "Preview/View");
    EXPECT_GT(high.y - low.y, 150) << "room for the preview " << file;
    const float drawn = ShareAwayFrom(PixelsOf(store + "Preview/View"), {Hex(0xEDE7FF), Hex(0xD9CFFA)});
    EXPECT_GT(drawn, 0.04f) << file;
    EXPECT_LT(drawn, 0.6f) << "a model, not a screen of the level " << file;
}

INSTANTIATE_TEST_SUITE_P(Windows, StoreRender, testing::Values(Window{720, 1280}, Window{960, 1280}),
                         [](const testing::TestParamInfo<Window>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

// The character store's achievement tab with a locked character's popup open over it, on a save
// where that achievement is part of the way.
class AchievementPopupRender : public StoreShot {
protected:
    void SetUp() override {
        ShootStore(
            &UIManager::storePage, "achievement-popup", [] { eq::PlayerPrefs::SetInt("Ach_Ghost", 6); },
            [](eq::GameObject& page) {
                eq::Transform* tab = page.transform()->Find("Tabs/Store");
                tab->gameObject()
                    ->GetComponent<PrimaryStorePageMultiCoinsTabs>()
                    ->OnAchievementSelectButton();
                tab->Find("Achievements/Ghost")
                    ->gameObject()
                    ->GetComponent<AchPrimaryStoreButton>()
                    ->OnStoreChButton();
            });
    }
};

TEST_P(AchievementPopupRender, ThePopupsCardHoldsItsTextsAndButtonsInsideTheWindow) {
    const std::string card = "UI/UnlockAchPopup/Card/";
    ASSERT_TRUE(root->transform()->Find("UI/UnlockAchPopup")->gameObject()->activeInHierarchy()) << file;
    const auto [cardLow, cardHigh] = Box(card + "Face");
    EXPECT_TRUE(OnScreen(card + "Face")) << file;
    for (const char* part : {"Title", "Description", "Progress", "RvButton", "CloseButton"}) {
        const auto [low, high] = Box(card + part);
        EXPECT_TRUE(low.x >= cardLow.x - 1 && high.x <= cardHigh.x + 1 && low.y >= cardLow.y - 1 &&
                    high.y <= cardHigh.y + 1)
            << part << " inside the card " << file;
    }
    const auto* progress =
        root->transform()->Find(card + "Progress")->gameObject()->GetComponent<eq::ui::Text>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->text, "6/25");
    // The buttons, one above the other, do not overlap.
    EXPECT_GT(Box(card + "RvButton").first.y, Box(card + "CloseButton").second.y) << file;
}

INSTANTIATE_TEST_SUITE_P(Windows, AchievementPopupRender,
                         testing::Values(Window{720, 1280}, Window{960, 1280}),
                         [](const testing::TestParamInfo<Window>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

// The pole store on a save where two poles are won and one chosen: the chosen one carries its mark,
// the locked one its level, and the camera shows the character holding the chosen pole.
class PoleStoreRender : public StoreShot {
protected:
    void SetUp() override {
        ShootStore(&UIManager::poleStorePage, "pole-store", [] {
            SavedData& saved = *SavedData::Instance();
            saved.UnlockPole("Classic");
            saved.UnlockPole("Candy");
            saved.SetSelectedPole("Candy");
        });
    }
    std::string TextAt(const std::string& path) const {
        const auto* text = root->transform()->Find(path)->gameObject()->GetComponent<eq::ui::Text>();
        return text ? text->text : "(none)";
    }
    bool Shown(const std::string& path) const {
        return root->transform()->Find(path)->gameObject()->activeInHierarchy();
    }
};

TEST_P(PoleStoreRender, ThePolesFitTheWindowAndThePreviewShowsTheCharacter) {
    const std::string store = "UI/SecondaryStorePage/Tabs/SecondaryStorePageTab/";
    const std::string grid = store + "Panel/Grid/";
    ASSERT_EQ(shot.width, GetParam().width);
    for (const char* part : {"Header/CloseButton", "Header/Title", "Panel/Title", "Preview/Caption",
                             "Panel/Grid/PoleClassic", "Panel/Grid/PoleCandy", "Panel/Grid/PoleCarbon"})
        EXPECT_TRUE(OnScreen(store + part)) << part << " " << file;

    EXPECT_TRUE(Shown(grid + "PoleCandy/Face/Unlocked/SelectMark")) << file;
    EXPECT_FALSE(Shown(grid + "PoleClassic/Face/Unlocked/SelectMark")) << file;
    EXPECT_TRUE(Shown(grid + "PoleCarbon/Face/Locked")) << file;
    EXPECT_EQ(TextAt(grid + "PoleCarbon/Face/Locked/Level"), "Lvl. 16");

    // The cells stand side by side under the panel's title, none over another.
    const char* const poles[] = {"PoleClassic", "PoleCandy", "PoleCarbon"};
    for (int i = 0; i < 3; ++i) {
        const auto [low, high] = Box(grid + poles[i]);
        EXPECT_LT(high.y, Box(store + "Panel/Title").first.y + 1) << poles[i] << " " << file;
        if (i == 0) continue;
        EXPECT_GE(low.x, Box(grid + poles[i - 1]).second.x) << poles[i] << " " << file;
    }
    // The locked cell's level sits inside its cell.
    const auto [levelLow, levelHigh] = Box(grid + "PoleCarbon/Face/Locked/Level");
    const auto [cellLow, cellHigh] = Box(grid + "PoleCarbon");
    EXPECT_TRUE(levelLow.x >= cellLow.x - 1 && levelHigh.x <= cellHigh.x + 1 && levelLow.y >= cellLow.y - 1 &&
                levelHigh.y <= cellHigh.y + 1)
        << file;

    // Above the panel the preview camera draws the character: more than one flat colour there.
    std::vector<glm::vec3> preview = PixelsOf(store + "Preview");
    ASSERT_FALSE(preview.empty());
    const glm::vec3 corner = preview.front();
    EXPECT_GT(ShareAwayFrom(preview, {corner}), 0.05f) << file;
}

INSTANTIATE_TEST_SUITE_P(Windows, PoleStoreRender, testing::Values(Window{720, 1280}, Window{960, 1280}),
                         [](const testing::TestParamInfo<Window>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

}  // namespace
