/*
 * Plays the game from its first frame and checks which page a touch or a key leads to. The fixture
 * starts a fresh GameRun for each test with default options and no frame run yet, so a test runs
 * two frames before it looks or taps. The helpers forward to that run, and those that tap, press
 * or wait also advance it. The tests then read the page's name, the saved level index and the
 * singletons, which belong to the run that TearDown ends.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <memory>
#include <string>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "level/Level.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "scenario/GameRun.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

namespace {

// The real game, headless, driven by touches and keys.
class GameFlowTest : public testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameRun>();
        // A fatal failure here makes gtest skip the test's body, so the tests use the scene
        // without checking it again.
        ASSERT_NE(game->root(), nullptr);
        ui = UIManager::Instance();
    }
    void TearDown() override { game.reset(); }

    void Frames(int count) { game->Frames(count); }
    void Seconds(float seconds) { game->Seconds(seconds); }
    std::string CurrentPage() const { return game->CurrentPage(); }
    void TapAtTheCentre() { game->TapAt(game->Centre()); }
    void TapOn(const std::string& path) { game->TapOn(path); }
    void Press(int key) { game->Press(key); }
    eq::GameObject* Find(const std::string& path) const { return game->Find(path); }
    const FinishSettings& Finish() const { return DesignData::LoadedCohort()->finish; }

    std::unique_ptr<GameRun> game;
    UIManager* ui = nullptr;
};

TEST_F(GameFlowTest, StartsOnTheMainPageWithTheLevelBuiltBehindItAndTheMusicPlaying) {
    Frames(2);
    EXPECT_EQ(CurrentPage(), "MainPage");
    ASSERT_NE(LevelManager::Instance(), nullptr);
    ASSERT_NE(LevelManager::Instance()->level(), nullptr);
    EXPECT_FALSE(LevelManager::Instance()->level()->didLevelStart);
    EXPECT_NE(game->app().scene().Find("Level"), nullptr);
    EXPECT_TRUE(Find("UI/MainPage/Tabs/BonusLevelTab")->activeInHierarchy());
    EXPECT_TRUE(Find("UI/MainPage/Tutorials/TapToPlay")->activeInHierarchy());

    const int soundSet = DesignData::LoadedCohort()->gameplay.soundIndex;
    ASSERT_FALSE(eq::AudioDevice::Instance()->Voices().empty());
    const eq::VoiceInfo music = eq::AudioDevice::Instance()->Voices().front();
    EXPECT_EQ(music.clip, soundSet == 0 ? "Sounds/Music" : "Sounds/Alt/Music");
    EXPECT_TRUE(music.loop);
}

TEST_F(GameFlowTest, ATapOutsideTheControlsStartsTheLevelAndATapOnAControlOnlyPressesIt) {
    Frames(2);
    TapOn("UI/MainPage/Tabs/BonusLevelTab/CharacterStoreButton");
    EXPECT_EQ(CurrentPage(), "PrimaryStorePage");
    TapOn("UI/PrimaryStorePage/Tabs/Store/Header/CloseButton");
    EXPECT_EQ(CurrentPage(), "MainPage");

    int starts = 0;
    eq::Event<>& onLevelStart = ActionsController::Instance()->gameStateEvents().onLevelStart;
    // The owner and the number are the key that Remove needs below. The handler writes to a local,
    // so it must be gone before the test returns; the checks in between are EXPECTs, which go on
    // after a failure and still reach the Remove.
    onLevelStart.Add(this, 1, [&starts] { ++starts; });
    TapAtTheCentre();
    EXPECT_EQ(CurrentPage(), "InGamePage");
    TapAtTheCentre();
    EXPECT_EQ(starts, 1) << "only the main page starts a level";
    onLevelStart.Remove(this, 1);
}

TEST_F(GameFlowTest, DeveloperKeysReachTheWinAndGameOverPagesAfterTheCohortDelaysAndTheirButtonsLeadOn) {
    Frames(2);
    TapAtTheCentre();
    Press(SDLK_w);
    // The saved index moves from 0 to 1 at the win itself, while the page waits. Press runs three
    // frames, so the cohort's delay must outlast them for the in-game page still to show.
    EXPECT_EQ(SavedData::Instance()->CurrentLevelIndex(), 1);
    EXPECT_EQ(CurrentPage(), "InGamePage");
    // Seconds cuts to whole frames and adds one. As a float kFrame is slightly over 1/60, so 1
    // second gives just under 60, is cut to 59 and ends as 60 frames.
    Seconds(Finish().winPageDelay);
    EXPECT_EQ(CurrentPage(), "WinPage");
    Seconds(DesignData::LoadedCohort()->uiSettings.levelWinShowContinueButtonDelay);
    TapOn("UI/WinPage/Tabs/LevelWinTabFinishType2/NextButton");
    EXPECT_EQ(CurrentPage(), "MainPage");
    EXPECT_EQ(LevelManager::Instance()->level()->loadedLevelInfo->levelIndex, 1);

    TapAtTheCentre();
    // The level index is 1 here, left by the win above, which lets the last check tell a replay of
    // the same level from a fall back to the first.
    Press(SDLK_d);
    Seconds(Finish().gameoverPageDelay);
    EXPECT_EQ(CurrentPage(), "GameOverPage");
    TapOn("UI/GameOverPage/Tabs/GameOverTab/RestartButton");
    EXPECT_EQ(CurrentPage(), "MainPage");
    EXPECT_EQ(SavedData::Instance()->CurrentLevelIndex(), 1) << "a restart plays the same level";
}

}  // namespace
