/*
 * Drives the character store through taps on the running game and checks the outcome in the saved
 * data, in the stored preferences and on the player itself. The path is the same in both tests:
 * open the store from the main page, buy, let two seconds pass, find out which character was won,
 * tap its cell and close the page. One test hands out the coins, the other lets the autoplay bot
 * earn them and prices the character at exactly that sum. The character won is not known
 * beforehand, so it is worked out from what the save has unlocked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SavedData.h"
#include "debug/Autoplay.h"
#include "design/DesignData.h"
#include "design/StoreSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "player/CharacterBase.h"
#include "player/PlayState.h"
#include "player/PlayerController.h"
#include "scenario/GameRun.h"
#include "ui/UIManager.h"

namespace {

// The character store in the real game: coins buy a character, the player selects it, and the next
// level is played with it.
class StorePlayTest : public testing::Test {
protected:
    // A missing root is fatal here, and the test body is then skipped, so the tests can use the
    // game without checking it.
    void SetUp() override {
        game = std::make_unique<GameRun>();
        ASSERT_NE(game->root(), nullptr);
        game->Frames(2);
    }
    void TearDown() override { game.reset(); }

    std::string CurrentPage() const { return game->CurrentPage(); }
    // Gives "none" when there is no player or it has no character, so a comparison fails with a
    // readable name instead of a crash.
    std::string PlayerCharacter() const {
        const PlayerController* player = PlayerController::Instance();
        return player && player->character ? player->character->gameObject()->name() : "none";
    }
    // The main page's store button in whichever layout the cohort shows.
    std::string StoreButton() const {
        for (const char* tab : {"MainPageTab", "BonusLevelTab"}) {
            const std::string path = std::string("UI/MainPage/Tabs/") + tab + "/CharacterStoreButton";
            // A button that exists but is hidden with its tab does not count, so the cohort's
            // visible layout decides the path.
            if (const eq::GameObject* button = game->Find(path); button && button->activeInHierarchy())
                return path;
        }
        return "no store button";
    }

    // The common character owned besides `before`, which a purchase won; empty for none.
    static std::string WonCommonCharacter(const std::string& before) {
        // Returns the first match in design order, not the latest purchase, so the answer is clear
        // only while a single other common character is owned.
        for (const StorePrimaryDesign& design : DesignData::StoreSettings().commonCharacters())
            if (design.characterName != before && SavedData::Instance()->IsCharacterUnlocked(design.characterName))
                return design.characterName;
        return "";
    }
    // A missing object and an object without a Text both read as "(none)".
    std::string TextAt(const std::string& path) const {
        const eq::GameObject* object = game->Find(path);
        const auto* text = object ? object->GetComponent<eq::ui::Text>() : nullptr;
        return text ? text->text : "(none)";
    }

    std::unique_ptr<GameRun> game;
};

TEST_F(StorePlayTest, ABoughtAndSelectedCharacterRunsTheNextLevel) {
    const std::string store = "UI/PrimaryStorePage/Tabs/Store/";
    const int price = DesignData::StoreSettings().unlockCharacterCoins;
    SavedData& saved = *SavedData::Instance();
    const std::string before = saved.SelectedCharacter();
    EXPECT_EQ(PlayerCharacter(), before);
    // The 20 coins on top show that exactly the price is taken: price + 20 - price leaves 20.
    saved.SetSoftCurrency(price + 20);

    game->TapOn(StoreButton());
    ASSERT_EQ(CurrentPage(), "PrimaryStorePage");
    game->TapOn(store + "CommonGroup/BuyButton");
    EXPECT_EQ(saved.SoftCurrency(), 20);
    game->Seconds(2);

    const std::string bought = WonCommonCharacter(before);
    ASSERT_FALSE(bought.empty()) << "the roulette granted a common character";
    EXPECT_EQ(saved.SelectedCharacter(), before) << "buying does not select";

    game->TapOn(store + "CommonGroup/Cells/" + bought);
    // Read from the preferences rather than from SavedData, to show that the choice was stored and
    // not just held in memory.
    EXPECT_EQ(eq::PlayerPrefs::GetString("SelectedCharacter"), bought);
    game->TapOn(store + "Header/CloseButton");
    game->Frames(2);
    EXPECT_EQ(CurrentPage(), "MainPage");
    EXPECT_EQ(PlayerCharacter(), bought);
}

// Coins won by playing pay for the character: the bot plays three levels of the main cohort, the
// price is set to what they earned, and the bought character then runs the fourth level.
TEST_F(StorePlayTest, CoinsEarnedOverLevelsBuyACharacterThatPlaysTheNextLevel) {
    GameManager::Instance()->SetCohortId("Main");
    game->Frames(1);
    SavedData& saved = *SavedData::Instance();
    ASSERT_EQ(saved.SoftCurrency(), 0) << "a fresh save";
    const std::string before = saved.SelectedCharacter();
    // The bot plays through the game's own input. Its report callback is replaced by an empty one,
    // so its messages go nowhere.
    Autoplay* bot = StartAutoplay(game->app().scene(), game->app().input(), {});
    bot->report = [](const std::string&) {};
    std::vector<int> coinsAfterLevel;
    // The frame limit is 10800, three minutes at sixty frames a second, and keeps a bot that gets
    // stuck from hanging the test. The size check after the loop tells the two ways out apart.
    while (coinsAfterLevel.size() < 3 && game->frame() < 3 * 60 * 60) {
        game->Frames(1);
        // Takes one sample per level: after the first level ends, 1 > 0 lets a sample in, and then
        // 1 > 1 holds the next back until another level has ended. Waiting for the main page puts
        // the sample after the end pages.
        if (bot->levelsEnded() > static_cast<int>(coinsAfterLevel.size()) && CurrentPage() == "MainPage")
            coinsAfterLevel.push_back(saved.SoftCurrency());
    }
    // The bot has to go before the test taps for itself, or its touches would mix with the ones
    // below.
    game->app().scene().Destroy(bot);
    game->Frames(2);
    ASSERT_EQ(coinsAfterLevel.size(), 3u);
    ASSERT_EQ(CurrentPage(), "MainPage");
    // The index counts from zero, so 3 means the fourth level is next, which is the 4 that
    // displayIndex gives at the end.
    EXPECT_EQ(saved.CurrentLevelIndex(), 3) << "three levels won";
    for (std::size_t i = 1; i < coinsAfterLevel.size(); ++i)
        EXPECT_GT(coinsAfterLevel[i], coinsAfterLevel[i - 1]) << "every level earned coins";
    const int earned = saved.SoftCurrency();
    ASSERT_GT(earned, 0);
    // With the price equal to the whole purse, one purchase must end at exactly zero. It is set
    // before the store opens, and the cost label is then expected to show it.
    DesignData::StoreSettings().unlockCharacterCoins = earned;

    const std::string store = "UI/PrimaryStorePage/Tabs/Store/";
    game->TapOn(StoreButton());
    ASSERT_EQ(CurrentPage(), "PrimaryStorePage");
    EXPECT_EQ(TextAt(store + "CommonGroup/BuyButton/Face/Cost"), std::to_string(earned));
    game->TapOn(store + "CommonGroup/BuyButton");
    EXPECT_EQ(saved.SoftCurrency(), 0) << "every coin earned, and not one more";
    EXPECT_EQ(eq::PlayerPrefs::GetInt("SoftCurrency"), 0);
    // Pressed again at once, before any time is given to the first purchase. The press after the
    // two seconds repeats the check once the character has been granted.
    game->TapOn(store + "CommonGroup/BuyButton");
    EXPECT_EQ(saved.SoftCurrency(), 0) << "no purchase below zero";
    game->Seconds(2);

    const std::string bought = WonCommonCharacter(before);
    ASSERT_FALSE(bought.empty()) << "the roulette granted a common character";
    game->TapOn(store + "CommonGroup/BuyButton");
    EXPECT_EQ(saved.SoftCurrency(), 0) << "the unlock button takes no press without coins";

    game->TapOn(store + "CommonGroup/Cells/" + bought);
    EXPECT_EQ(eq::PlayerPrefs::GetString("SelectedCharacter"), bought);
    game->TapOn(store + "Header/CloseButton");
    game->Frames(2);
    ASSERT_EQ(CurrentPage(), "MainPage");
    // A tap on the middle of the main page starts the level.
    game->TapAt(game->Centre());
    game->Seconds(2);
    EXPECT_EQ(CurrentPage(), "InGamePage");
    EXPECT_EQ(PlayState::Current(), PlayerState::Playing);
    EXPECT_EQ(LevelManager::Instance()->loadedLevelInfo->displayIndex(), 4);
    EXPECT_EQ(PlayerCharacter(), bought) << "the fourth level runs with the character bought";
}

}  // namespace
