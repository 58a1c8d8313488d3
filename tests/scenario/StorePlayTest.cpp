#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/SavedData.h"
#include "design/DesignData.h"
#include "design/StoreSettings.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "player/CharacterBase.h"
#include "player/PlayerController.h"
#include "scenario/GameRun.h"
#include "ui/UIManager.h"

namespace {

// The character store in the real game: coins buy a character, the player selects it, and the next
// level is played with it.
class StorePlayTest : public testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameRun>();
        ASSERT_NE(game->root(), nullptr);
        game->Frames(2);
    }
    void TearDown() override { game.reset(); }

    std::string CurrentPage() const {
        const UIManager* ui = UIManager::Instance();
        return ui->currentPage ? ui->currentPage->gameObject()->name() : "none";
    }
    std::string PlayerCharacter() const {
        const PlayerController* player = PlayerController::Instance();
        return player && player->character ? player->character->gameObject()->name() : "none";
    }
    // The main page's store button in whichever layout the cohort shows.
    std::string StoreButton() const {
        for (const char* tab : {"MainPageTab", "BonusLevelTab"}) {
            const std::string path = std::string("UI/MainPage/Tabs/") + tab + "/CharacterStoreButton";
            if (const eq::GameObject* button = game->Find(path); button && button->activeInHierarchy())
                return path;
        }
        return "no store button";
    }

    std::unique_ptr<GameRun> game;
};

TEST_F(StorePlayTest, ABoughtAndSelectedCharacterRunsTheNextLevel) {
    const std::string store = "UI/PrimaryStorePage/Tabs/Store/";
    const int price = DesignData::StoreSettings().unlockCharacterCoins;
    SavedData& saved = *SavedData::Instance();
    const std::string before = saved.SelectedCharacter();
    EXPECT_EQ(PlayerCharacter(), before);
    saved.SetSoftCurrency(price + 20);

    game->TapOn(StoreButton());
    ASSERT_EQ(CurrentPage(), "PrimaryStorePage");
    game->TapOn(store + "CommonGroup/BuyButton");
    EXPECT_EQ(saved.SoftCurrency(), 20);
    game->Seconds(2);

    std::string bought;
    for (const StorePrimaryDesign& design : DesignData::StoreSettings().commonCharacters())
        if (design.characterName != before && saved.IsCharacterUnlocked(design.characterName))
            bought = design.characterName;
    ASSERT_FALSE(bought.empty()) << "the roulette granted a common character";
    EXPECT_EQ(saved.SelectedCharacter(), before) << "buying does not select";

    game->TapOn(store + "CommonGroup/Cells/" + bought);
    EXPECT_EQ(eq::PlayerPrefs::GetString("SelectedCharacter"), bought);
    game->TapOn(store + "Header/CloseButton");
    game->Frames(2);
    EXPECT_EQ(CurrentPage(), "MainPage");
    EXPECT_EQ(PlayerCharacter(), bought);
}

}  // namespace
