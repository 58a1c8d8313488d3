/*
 * Plays the headless game as a new player would and checks the main page: offline earnings, the
 * first-level hints, the settings menu and the debug panel. Time comes from two sources: frames
 * advance only when a test asks GameRun for them, while the hours away come from the fixture's
 * `now`, which TickClock reads. Taps go in through GameRun, and results are read back from the
 * scene by path and from the SavedData singleton. Each test starts its own game, so none depends
 * on another's progress.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/SavedData.h"
#include "core/TickClock.h"
#include "debug/Autoplay.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "player/PlayerController.h"
#include "scenario/GameRun.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kBonusTab = "UI/MainPage/Tabs/BonusLevelTab";
constexpr const char* kPopup = "UI/MainPage/OfflineEarningsPopup";

// The real game headless on a clock the test moves.
class MainPagePlayTest : public testing::Test {
protected:
    void SetUp() override {
        // Installed before the game is built, so its start already runs on the test's time. The
        // lambda reads `now` at each call, so a test moves the clock by changing the field.
        TickClock::SetClockForTests([this] { return now; });
        game = std::make_unique<GameRun>();
        ASSERT_NE(game->root(), nullptr);
    }
    void TearDown() override {
        // The game goes first, while its clock still works. The hook must then be cleared, because
        // it captures this fixture, which is destroyed after TearDown.
        game.reset();
        TickClock::SetClockForTests(nullptr);
    }

    SavedData& Saved() const { return *SavedData::Instance(); }
    // The path must exist, since the found object is used unchecked. An object under an inactive
    // parent counts as not shown.
    bool Shown(const std::string& path) const { return game->Find(path)->activeInHierarchy(); }
    std::string TextOf(const std::string& path) const {
        return game->Find(path)->GetComponent<eq::ui::Text>()->text;
    }
    std::string CurrentPage() const { return game->CurrentPage(); }
    // Worked out anew at each call from the saved level, so take it after an upgrade, not before.
    int Rate() const { return DesignData::LoadedCohort()->GetCoinsPerHour(Saved().IdleCoinsLevel()); }

    std::int64_t now = 639'000'000'000'000'000;
    std::unique_ptr<GameRun> game;
};

TEST_F(MainPagePlayTest, AnUpgradeThenThirtyHoursAwayPayTheHoursAndAWatchedVideoDoublesThem) {
    game->Frames(2);
    EXPECT_FALSE(Shown(kPopup));
    game->TapOn(std::string(kBonusTab) + "/OfflineEarnings/RvButton");
    ASSERT_EQ(Saved().IdleCoinsLevel(), 0) << "a new player's first level comes by video";

    game->app().scene().SendApplicationPause(true);
    game->app().scene().SendApplicationPause(false);
    ASSERT_TRUE(Saved().DidOfflineStarted());
    // 30 hours and 20 minutes: the odd minutes must earn nothing and stay out of the text. The
    // clock moves after the resume, so the time away is found when the page opens.
    now += 30 * TickClock::kTicksPerHour + 20 * 60 * TickClock::kTicksPerSecond;

    // Back on the main page, as after a level or a store.
    UIManager::Instance()->mainPage->OpenPage();
    game->Frames(2);
    ASSERT_EQ(CurrentPage(), "MainPage");
    ASSERT_TRUE(Shown(kPopup));
    const int offered = 30 * Rate();
    EXPECT_EQ(TextOf(std::string(kPopup) + "/Card/Reward/Amount"), std::to_string(offered));
    EXPECT_EQ(TextOf(std::string(kPopup) + "/Card/HoursAway"), "30 hours away");

    game->TapAt(game->Centre());
    EXPECT_EQ(CurrentPage(), "MainPage") << "the popup holds the tap that would start the level";

    // Read just before the tap, so that the gain is exact: at a rate of 10 the offer is 300 and
    // the video pays 600.
    const int before = Saved().SoftCurrency();
    game->TapOn(std::string(kPopup) + "/Card/CollectRvButton");
    EXPECT_EQ(Saved().SoftCurrency(), before + 2 * offered);
    EXPECT_FALSE(Shown(kPopup));
    // Collecting moves the mark up to the present, so the same hours are not offered twice.
    EXPECT_EQ(Saved().LastPause(), now);
    game->Seconds(1);
    EXPECT_EQ(TextOf(std::string(kBonusTab) + "/Header/Coins/Amount"), std::to_string(Saved().SoftCurrency()))
        << "the balance has counted up to its new value";
}

TEST_F(MainPagePlayTest, TheBotCollectsTheOfflineEarningsAndPlaysOn) {
    // Level 0 is already an earning level, the one the first upgrade gives. Both values are saved
    // before the first frames, so the popup is up when the bot starts.
    Saved().SetIdleCoinsLevel(0);
    Saved().SetLastPause(now - 5 * TickClock::kTicksPerHour);
    game->Frames(2);
    ASSERT_TRUE(Shown(kPopup));
    const int offered = 5 * Rate();
    StartAutoplay(game->app().scene(), game->app().input(), {})->report = [](const std::string&) {};
    // Steps a second at a time and stops once the run starts, after ten seconds at the latest.
    for (int second = 0; second < 10 && PlayerController::Instance()->state != PlayerState::Playing; ++second)
        game->Seconds(1);
    EXPECT_EQ(PlayerController::Instance()->state, PlayerState::Playing);
    EXPECT_EQ(Saved().SoftCurrency(), offered) << "the plain collect, not the advert";
}

TEST_F(MainPagePlayTest, TheFirstLevelTeachesHoldAndReleaseOverThePlay) {
    game->Frames(2);
    EXPECT_TRUE(Shown("UI/MainPage/Tutorials/TapToPlay/HoldToBend"));
    EXPECT_FALSE(Shown("UI/MainPage/Tutorials/TapToPlay/TapHint"));

    const glm::vec2 at = game->Centre();
    const std::string point = std::to_string(at.x) + " " + std::to_string(at.y);
    // The tap at frames 0 and 1 starts the level; the press at 30 is never released. Frame 20 thus
    // sees the hold hint and frame 35, five frames into the press, the release hint.
    game->Play("0 down " + point + "\n1 up " + point + "\n30 down " + point + "\n");
    game->Frames(20);
    EXPECT_EQ(CurrentPage(), "InGamePage");
    EXPECT_TRUE(Shown("UI/FirstPlayTutorial/HoldHint"));
    game->Frames(15);
    EXPECT_TRUE(Shown("UI/FirstPlayTutorial/ReleaseHint")) << "held: let go";
    EXPECT_FALSE(Shown("UI/FirstPlayTutorial/HoldHint"));
}

TEST_F(MainPagePlayTest, TheFirstLevelsHintsStepAsideForThePauseOverlayAndComeBackWithTheRun) {
    game->Frames(2);
    game->TapAt(game->Centre());
    game->Frames(5);
    ASSERT_EQ(CurrentPage(), "InGamePage");
    ASSERT_TRUE(Shown("UI/FirstPlayTutorial/HoldHint"));

    game->TapOn("UI/InGamePage/Tabs/InGamePageTab/Header/PauseButton");
    game->Frames(2);
    ASSERT_TRUE(Shown("UI/InGamePage/PauseContainer"));
    EXPECT_FALSE(Shown("UI/FirstPlayTutorial/HoldHint")) << "nothing over the paused card";
    EXPECT_FALSE(Shown("UI/FirstPlayTutorial/ReleaseHint"));

    game->TapOn("UI/InGamePage/PauseContainer/Card/ResumeButton");
    game->Frames(2);
    EXPECT_FALSE(Shown("UI/InGamePage/PauseContainer"));
    EXPECT_TRUE(Shown("UI/FirstPlayTutorial/HoldHint"));
}

TEST_F(MainPagePlayTest, TheSettingsMenuSwitchesSoundAndAFourSecondHoldOnItsButtonOpensTheDebugPanel) {
    game->Frames(2);
    const std::string menu = std::string(kBonusTab) + "/Header/SettingsMenu";
    game->TapOn(menu + "/SettingsButton");
    // The menu needs these frames to unfold before its switch can be tapped.
    game->Frames(12);
    ASSERT_TRUE(Shown(menu + "/MenuContainer"));
    game->TapOn(menu + "/MenuContainer/SoundRow/Switch/SoundOn");
    EXPECT_FALSE(Saved().IsSoundOn());
    EXPECT_TRUE(Shown(menu + "/MenuContainer/SoundRow/Switch/SoundOff"));
    EXPECT_EQ(CurrentPage(), "MainPage") << "a tap on the menu starts nothing";

    game->TapOn(menu + "/SettingsButton");
    game->Frames(20);
    EXPECT_FALSE(Shown(menu + "/MenuContainer")) << "the fold hides the menu";

    const auto corners =
        game->Find(menu + "/SettingsButton")->GetComponent<eq::ui::RectTransform>()->GetScreenCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the button's centre. It is mapped
    // to window coordinates, which the touch script uses.
    const glm::vec2 at = game->app().windowMapping().ToWindow((corners[0] + corners[2]) * 0.5f);
    const std::string point = std::to_string(at.x) + " " + std::to_string(at.y);
    game->Play("0 down " + point + "\n300 up " + point + "\n");
    // Four seconds are 240 frames at 60 a second, so the checks at 230 and 250 lie on either side
    // of the moment the panel opens.
    game->Frames(230);
    EXPECT_FALSE(Shown("UI/MainPage/DebugPanel"));
    game->Frames(20);
    EXPECT_TRUE(Shown("UI/MainPage/DebugPanel"));
    // Runs to frame 310, past the release at 300, so neither holding on nor letting go may toggle
    // the panel again.
    game->Frames(60);
    EXPECT_TRUE(Shown("UI/MainPage/DebugPanel")) << "held on, it toggles once";
}

}  // namespace
