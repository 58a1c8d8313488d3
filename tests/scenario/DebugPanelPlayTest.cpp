/*
 * Works the developer panel of the running game and its readout during play, and checks the effect
 * on the save, the loaded level, the cohort and the physics. A test writes a field or option of
 * the panel, calls the matching handler itself, and usually runs two frames before it reads the
 * rebuilt game. F1 opens and closes the panel on the main page, but in play the same key folds the
 * readout away and brings it back.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <memory>
#include <string>

#include "core/SavedData.h"
#include "debug/InGameDebugPanel.h"
#include "debug/UIDebugPanel.h"
#include "debug/UIGameplayParams.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "design/EnvironmentSettings.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "scenario/GameRun.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kPanel = "UI/MainPage/DebugPanel";
constexpr const char* kReadout = "UI/InGamePage/InGameDebugPanel";

class DebugPanelPlayTest : public testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameRun>();
        ASSERT_NE(game->root(), nullptr);
        game->Frames(2);
    }
    UIDebugPanel* Panel() const { return game->Find(kPanel)->GetComponent<UIDebugPanel>(); }
    // Takes the parents into account: an object that is switched on inside a closed page does not
    // count as shown.
    bool Shown(const std::string& path) const { return game->Find(path)->activeInHierarchy(); }
    std::string TextOf(const std::string& path) const {
        return game->Find(path)->GetComponent<eq::ui::Text>()->text;
    }
    std::string CurrentPage() const { return game->CurrentPage(); }
    static int LoadedLevel() { return LevelManager::Instance()->loadedLevelInfo->levelIndex; }
    static SavedData& Saved() { return *SavedData::Instance(); }

    std::unique_ptr<GameRun> game;
};

TEST_F(DebugPanelPlayTest, F1OpensThePanelWhoseLevelAndCoinsFieldsChangeTheGameAndF1ClosesIt) {
    ASSERT_FALSE(Shown(kPanel));
    game->Press(SDLK_F1);
    ASSERT_TRUE(Shown(kPanel));
    UIDebugPanel& panel = *Panel();
    // The drop-down is an index into the options, and at() throws when it lies outside them, so a
    // choice that was never filled in fails here.
    EXPECT_EQ(panel.cohortOptions.at(static_cast<std::size_t>(panel.cohortDropDown)),
              DesignData::LoadedCohort()->CohortName());

    // Writing the text changes nothing by itself; the handler called after it applies the value.
    panel.levelInput.text = "12";
    panel.OnLevelProgressionChanged();
    panel.coinInput.text = "1234";
    panel.OnSetCoinAmount();
    game->Frames(2);
    EXPECT_EQ(LoadedLevel(), 11) << "level 12 is index 11";
    EXPECT_EQ(Saved().CurrentLevelIndex(), 11);
    EXPECT_EQ(Saved().SoftCurrency(), 1234);
    EXPECT_EQ(CurrentPage(), "MainPage");

    // Text that is not a number must mark the field as refused and leave the level from the step
    // before in place.
    panel.levelInput.text = "level one";
    panel.OnLevelProgressionChanged();
    EXPECT_TRUE(panel.levelInput.refused);
    EXPECT_EQ(LoadedLevel(), 11);

    game->Press(SDLK_F1);
    EXPECT_FALSE(Shown(kPanel));
}

TEST_F(DebugPanelPlayTest, TheCohortSkinAndCameraChoicesRebuildTheGame) {
    game->Press(SDLK_F1);
    // This reference is used across all three rebuilds, so the panel has to remain the same object
    // throughout.
    UIDebugPanel& panel = *Panel();
    panel.cohortDropDown = 1;
    panel.OnDropDownCohortChanged();
    game->Frames(2);
    EXPECT_EQ(DesignData::LoadedCohort()->CohortName(), "SplinePath");
    EXPECT_TRUE(Saved().ForceDebugCohort());
    EXPECT_EQ(panel.cohortOptions.at(static_cast<std::size_t>(panel.cohortDropDown)), "SplinePath");

    // The skin's handler is given the index as well, while those of the cohort and the camera take
    // no argument and depend on the field alone.
    panel.envSkinDropDown = 2;
    panel.OnChangeEnvSkin(2);
    game->Frames(2);
    EXPECT_EQ(LevelManager::Instance()->loadedEnvironmentSkin()->environtmentName, "Glacier");

    panel.cameraDropDown = 2;
    panel.OnCameraIndexChanged();
    game->Frames(2);
    EXPECT_EQ(DesignData::LoadedCohort()->cameraDesign->name, "Wide");
    EXPECT_EQ(CurrentPage(), "MainPage");
}

TEST_F(DebugPanelPlayTest, WithFakeAdvertsOnARewardedVideoRewardsOnlyWhenItsPanelIsClosed) {
    const std::string rvButton = "UI/MainPage/Tabs/BonusLevelTab/OfflineEarnings/RvButton";
    game->Press(SDLK_F1);
    Panel()->enableFakeAds = true;
    Panel()->OnEnableFakeAds(true);
    // The panel is closed again before the tap, which is meant for a button of the main page.
    game->Press(SDLK_F1);

    game->TapOn(rvButton);
    game->Frames(2);
    EXPECT_TRUE(Shown("UI/FakeAds/RewardedVideo"));
    EXPECT_EQ(Saved().IdleCoinsLevel(), -1) << "nothing before the video is closed";
    game->TapOn("UI/FakeAds/RewardedVideo/CloseButton");
    game->Frames(2);
    EXPECT_FALSE(Shown("UI/FakeAds/RewardedVideo"));
    // The level stood at -1 before the reward, so a single step brings it to 0; a reward paid
    // twice would show as a higher level.
    EXPECT_EQ(Saved().IdleCoinsLevel(), 0);
}

TEST_F(DebugPanelPlayTest, AResetOfProgressionInTheRunningGameStaysReset) {
    game->Press(SDLK_F1);
    UIDebugPanel& panel = *Panel();
    // Progress is made first so that the reset has something to undo: level 5, which is index 4,
    // and 800 coins.
    panel.levelInput.text = "5";
    panel.OnLevelProgressionChanged();
    panel.coinInput.text = "800";
    panel.OnSetCoinAmount();
    game->Frames(2);
    ASSERT_EQ(LoadedLevel(), 4);

    panel.OnResetProgression();
    game->Frames(2);
    // A value kept in memory from before the reset, such as index 4 or the 800 coins, could be
    // written back by this save and undo it.
    Saved().SetBestScore(3);  // any later save
    EXPECT_EQ(LoadedLevel(), 0);
    EXPECT_EQ(Saved().CurrentLevelIndex(), 0);
    EXPECT_EQ(Saved().SoftCurrency(), 0);
    // The default of -1 tells a stored 0 from a key that is absent.
    EXPECT_EQ(eq::PlayerPrefs::GetInt("CurrentLevelIndex", -1), 0);
    EXPECT_EQ(eq::PlayerPrefs::GetInt("SoftCurrency", -1), 0);
}

TEST_F(DebugPanelPlayTest, TheTunersGravityReachesThePhysicsAndTheReadoutTimesTheLevel) {
    game->Press(SDLK_F1);
    Panel()->OnGameplayParams();
    UIGameplayParams& params = *game->Find(std::string(kPanel) + "/GameplayParams")->GetComponent<UIGameplayParams>();
    ASSERT_TRUE(params.isActiveAndEnabled());
    // One text per axis, as typed into the panel; the handler turns them into the vector that the
    // scene's physics world must then report.
    params.gravity = {"0", "-4", "0"};
    params.OnChangeGravity();
    EXPECT_EQ(eq::PhysicsWorld::For(&game->app().scene())->gravity(), glm::vec3(0, -4, 0));
    // The level behind the main page is the one that starts: it runs at the new speed.
    params.speed.text = "12";
    params.OnChangeSpeed();
    game->Press(SDLK_F1);

    game->TapAt(game->Centre());
    game->Frames(1);
    ASSERT_EQ(CurrentPage(), "InGamePage");
    ASSERT_TRUE(Shown(kReadout));
    EXPECT_EQ(TextOf(std::string(kReadout) + "/Gravity"), "Gravity: (0.0, -4.0, 0.0)");
    EXPECT_EQ(TextOf(std::string(kReadout) + "/MoveSens"), "Move Sens: 1");
    // Two seconds outlast the climb to full speed and bring the clock to 0:2, whose seconds are
    // written without a leading zero.
    game->Seconds(2);
    EXPECT_EQ(TextOf(std::string(kReadout) + "/Time"), "Level Time: 0:2");
    EXPECT_EQ(TextOf(std::string(kReadout) + "/Speed"), "Speed: 12") << "up to speed after its 1.2 s";

    game->Press(SDLK_F1);
    EXPECT_FALSE(Shown(kReadout)) << "F1 folds the readout away in play";
    game->Press(SDLK_F1);
    ASSERT_TRUE(Shown(kReadout));
    // A timer that had merely paused or run on would still hold the two seconds played before, far
    // above three frames.
    EXPECT_LE(game->Find(kReadout)->GetComponent<InGameDebugPanel>()->levelTime, 3 * GameRun::kFrame)
        << "the timer starts again when the readout comes back";
    EXPECT_EQ(TextOf(std::string(kReadout) + "/Time"), "Level Time: 0:0");

    // The readout's own button wins the level, and the three seconds give the win page time to
    // open.
    game->TapOn(std::string(kReadout) + "/Win");
    game->Seconds(3);
    EXPECT_EQ(CurrentPage(), "WinPage");
    EXPECT_EQ(Saved().CurrentLevelIndex(), 1);
}

}  // namespace
