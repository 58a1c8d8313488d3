/*
 * Follows poles and characters from being won or bought, through the popup and the stores, to the
 * runner's hands in the next level and after a restart. The fixture gives the game a save
 * directory of its own and moves it to level 8, where one win brings two poles. Choices are
 * checked twice: as saved in SavedData, and as seen in the scene by the pole's colour and the
 * character's object name. Building a level takes frames, so the tests run a few before they look
 * at the new character.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "design/StoreSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "player/Character.h"
#include "player/CharacterBase.h"
#include "player/PlayerController.h"
#include "pole/PoleVisualBase.h"
#include "progression/AchievementManager.h"
#include "scenario/GameRun.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

namespace {

const char* const kPolePopup = "UI/UnlockPoleAchPopup";
const char* const kPoleStore = "UI/SecondaryStorePage/Tabs/SecondaryStorePageTab";

// The shipped catalogue: Classic at level 2, Candy at 8, Carbon at 16.
class PoleStorePlayTest : public testing::Test {
protected:
    // Progression counts from 0, so 7 means level 8. Winning it passes the marks of Classic (2)
    // and Candy (8) in one go and leaves Carbon (16) locked, which the tests below rely on.
    void SetUp() override {
        saves = std::filesystem::temp_directory_path() / ("eq-pole-store-" + std::to_string(::getpid()));
        // The process id keeps test processes running side by side apart. An id can come round
        // again, so leftovers are cleared before the game reads its saves.
        std::filesystem::remove_all(saves);
        game = std::make_unique<GameRun>(GameRunOptions{.dataDir = saves});
        ASSERT_NE(game->root(), nullptr);
        game->Frames(2);
        ASSERT_NE(AchievementManager::Instance(), nullptr);
        // Straight to level 8, as the debug level choice does.
        GameManager::Instance()->SetLevelProgression(7);
        game->Frames(2);
    }

    std::string CurrentPage() const { return game->CurrentPage(); }
    // A missing object counts as hidden, so a false result does not tell a wrong path from a
    // hidden object.
    bool Shown(const std::string& path) const {
        const eq::GameObject* object = game->Find(path);
        return object && object->activeInHierarchy();
    }
    // Gives "(none)" when the object or its Text is missing, so the failed comparison shows which
    // it was not.
    std::string TextAt(const std::string& path) const {
        const eq::GameObject* object = game->Find(path);
        const auto* text = object ? object->GetComponent<eq::ui::Text>() : nullptr;
        return text ? text->text : "(none)";
    }
    // Starts the level from the main page, ends it as won with the W key and takes the win page's
    // button onward. Call it only with the main page open and nothing over it that would take the
    // tap.
    void WinTheLevel() {
        game->TapAt(game->Centre());
        game->Press(SDLK_w);
        const CohortDesign& cohort = *DesignData::LoadedCohort();
        // The two delays run one after the other, so the button is ready only after their sum: 1.5
        // s and 2 s would make 3.5 s. Tapping sooner would miss it.
        game->Seconds(cohort.finish.winPageDelay + cohort.uiSettings.levelWinShowContinueButtonDelay);
        game->TapOn("UI/WinPage/Tabs/LevelWinTabFinishType2/NextButton");
        game->Frames(2);
    }
    // The colour of the pole the player's character holds.
    glm::vec4 PoleColour() const {
        const PlayerController* player = PlayerController::Instance();
        const auto* character =
            player && player->character ? player->character->GetComponent<Character>() : nullptr;
        const PoleVisualBase* pole = character ? character->poleVisual.get() : nullptr;
        // Stands for "no pole" with -1, a value no real colour has.
        return pole && pole->mf ? pole->mf->sharedMaterial().color : glm::vec4(-1);
    }
    // A missing material gives -2, not the -1 of PoleColour, so a missing pole and a missing
    // material can never compare as equal.
    static glm::vec4 MaterialColour(const std::string& path) {
        const eq::Material* material = eq::Resources::Load<eq::Material>(path);
        return material ? material->color : glm::vec4(-2);
    }

    // The game is ended before its save directory is removed, so it cannot be using files that are
    // gone.
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(saves);
    }

    std::string CharacterName() const {
        const PlayerController* player = PlayerController::Instance();
        return player && player->character ? player->character->gameObject()->name() : "none";
    }

    std::filesystem::path saves;
    std::unique_ptr<GameRun> game;
};

TEST_F(PoleStorePlayTest, APoleWonInPlayIsChosenInTheStoreAndCarriedInTheNextLevel) {
    // Kept to show at the end that the colour really changed, not just that it matches Candy.
    const glm::vec4 before = PoleColour();
    WinTheLevel();
    ASSERT_EQ(CurrentPage(), "MainPage");
    EXPECT_TRUE(SavedData::Instance()->IsPoleUnlocked("Classic"));
    EXPECT_TRUE(SavedData::Instance()->IsPoleUnlocked("Candy"));
    EXPECT_FALSE(SavedData::Instance()->IsPoleUnlocked("Carbon"));
    // The marker tells of something new in the store; it must be gone once the store has been
    // visited.
    EXPECT_TRUE(Shown("UI/MainPage/Tabs/BonusLevelTab/PoleStoreButton/Marker"));

    // Both poles came with one level; the popup celebrates the last and offers it.
    ASSERT_TRUE(Shown(kPolePopup));
    // The popup has two endings, and the one with the use button must show because a pole has been
    // won.
    EXPECT_TRUE(Shown(std::string(kPolePopup) + "/Card/UseContainer"));
    EXPECT_FALSE(Shown(std::string(kPolePopup) + "/Card/OkContainer"));
    EXPECT_EQ(TextAt(std::string(kPolePopup) + "/Card/Progress/Text"), "100%");
    game->TapOn(std::string(kPolePopup) + "/Card/UseContainer/CloseButton");
    EXPECT_FALSE(Shown(kPolePopup));
    EXPECT_EQ(SavedData::Instance()->SelectedPole(), "") << "closing it chooses nothing";

    game->TapOn("UI/MainPage/Tabs/BonusLevelTab/PoleStoreButton");
    ASSERT_EQ(CurrentPage(), "SecondaryStorePage");
    // One frame for the page to fill its grid before the cells are looked up.
    game->Frames(1);
    const std::string grid = std::string(kPoleStore) + "/Panel/Grid/";
    EXPECT_TRUE(Shown(grid + "PoleCandy/Face/Unlocked"));
    EXPECT_TRUE(Shown(grid + "PoleCarbon/Face/Locked"));
    EXPECT_EQ(TextAt(grid + "PoleCarbon/Face/Locked/Level"), "Lvl. 16");
    EXPECT_FALSE(Shown(grid + "PoleCandy/Face/Unlocked/SelectMark"));

    game->TapOn(grid + "PoleCarbon");
    EXPECT_EQ(SavedData::Instance()->SelectedPole(), "") << "a locked pole does nothing";
    // Two choices in a row: the last one counts, and the mark must leave Classic when Candy takes
    // it.
    game->TapOn(grid + "PoleClassic");
    game->TapOn(grid + "PoleCandy");
    EXPECT_EQ(SavedData::Instance()->SelectedPole(), "Candy");
    EXPECT_TRUE(Shown(grid + "PoleCandy/Face/Unlocked/SelectMark"));
    EXPECT_FALSE(Shown(grid + "PoleClassic/Face/Unlocked/SelectMark"));
    EXPECT_EQ(PoleColour(), MaterialColour("Materials/Poles/Candy"))
        << "the preview shows the choice at once";

    game->TapOn(std::string(kPoleStore) + "/Header/CloseButton");
    ASSERT_EQ(CurrentPage(), "MainPage");
    EXPECT_FALSE(Shown("UI/MainPage/Tabs/BonusLevelTab/PoleStoreButton/Marker"));
    game->Frames(2);
    // The main page built the next level with a new character; it starts with the chosen pole.
    EXPECT_NE(PoleColour(), before);
    EXPECT_EQ(PoleColour(), MaterialColour("Materials/Poles/Candy"));
    // Starting the run must not put the old pole back, so the colour is checked again in play.
    game->TapAt(game->Centre());
    game->Frames(30);
    EXPECT_EQ(CurrentPage(), "InGamePage");
    EXPECT_EQ(PoleColour(), MaterialColour("Materials/Poles/Candy"));
}

TEST_F(PoleStorePlayTest, ThePopupsUseButtonChoosesTheNewPoleAndBuildsTheLevelAgain) {
    WinTheLevel();
    ASSERT_TRUE(Shown(kPolePopup));
    game->TapOn(std::string(kPolePopup) + "/Card/UseContainer/UseButton");
    EXPECT_FALSE(Shown(kPolePopup));
    EXPECT_EQ(SavedData::Instance()->SelectedPole(), "Candy");
    // Using the pole from the popup also settles the store's notice, with no visit to the store
    // needed.
    EXPECT_FALSE(AchievementManager::Instance()->ShowPoleStorePlus);
    // The character is built anew with the level, so the colour is read only after these frames.
    game->Frames(2);
    EXPECT_EQ(PoleColour(), MaterialColour("Materials/Poles/Candy"));
}

// Everything the stores saved comes back at the next start of the game: the character bought and
// selected, the poles won and the one chosen, carried from the first frame of play.
TEST_F(PoleStorePlayTest, ABoughtCharacterAndAChosenPoleComeBackAtTheNextStart) {
    SavedData& saved = *SavedData::Instance();
    const int price = DesignData::StoreSettings().unlockCharacterCoins;
    // Enough for one purchase, with 7 coins left over.
    saved.SetSoftCurrency(price + 7);
    game->TapOn("UI/MainPage/Tabs/BonusLevelTab/CharacterStoreButton");
    ASSERT_EQ(CurrentPage(), "PrimaryStorePage");
    const std::string store = "UI/PrimaryStorePage/Tabs/Store/";
    game->TapOn(store + "CommonGroup/BuyButton");
    // The purchase plays out over time, and the new character is looked for only after it.
    game->Seconds(2);
    std::string bought;
    // The test does not choose which character the button gives, so it looks for one that is
    // unlocked but not selected. The one already selected is skipped, since it is no purchase.
    for (const StorePrimaryDesign& design : DesignData::StoreSettings().commonCharacters())
        if (design.characterName != saved.SelectedCharacter() && saved.IsCharacterUnlocked(design.characterName))
            bought = design.characterName;
    ASSERT_FALSE(bought.empty());
    // The character's name is used three ways: as the design's name, as the cell's name in the
    // store and as the name of the object in play.
    game->TapOn(store + "CommonGroup/Cells/" + bought);
    game->TapOn(store + "Header/CloseButton");
    game->Frames(2);
    WinTheLevel();
    ASSERT_TRUE(Shown(kPolePopup));
    game->TapOn(std::string(kPolePopup) + "/Card/UseContainer/UseButton");
    game->Frames(2);
    ASSERT_EQ(CharacterName(), bought);
    ASSERT_EQ(PoleColour(), MaterialColour("Materials/Poles/Candy"));
    // Read as late as possible, because the balance can still change between the purchase and the
    // end of the level.
    const int coins = saved.SoftCurrency();

    // The old game must be gone before the new one is built. The assignment alone would build the
    // new one first, and two games would share the singletons and the save directory.
    game.reset();
    game = std::make_unique<GameRun>(GameRunOptions{.dataDir = saves});
    ASSERT_NE(game->root(), nullptr);
    game->Frames(2);
    // Fetched again from the new game, so the checks below read what it loaded and not the
    // reference taken before the restart.
    SavedData& again = *SavedData::Instance();
    EXPECT_EQ(again.SoftCurrency(), coins);
    EXPECT_TRUE(again.IsCharacterUnlocked(bought));
    EXPECT_EQ(again.SelectedCharacter(), bought);
    EXPECT_TRUE(again.IsPoleUnlocked("Classic"));
    EXPECT_TRUE(again.IsPoleUnlocked("Candy"));
    EXPECT_EQ(again.SelectedPole(), "Candy");
    EXPECT_EQ(CharacterName(), bought);
    EXPECT_EQ(PoleColour(), MaterialColour("Materials/Poles/Candy"));
    // The first checks cover the main page's preview; these repeat them in a run, where the same
    // character and pole must still be there.
    game->TapAt(game->Centre());
    game->Frames(30);
    EXPECT_EQ(CurrentPage(), "InGamePage");
    EXPECT_EQ(CharacterName(), bought);
    EXPECT_EQ(PoleColour(), MaterialColour("Materials/Poles/Candy"));
}

}  // namespace
