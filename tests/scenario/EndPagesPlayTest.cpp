/*
 * Plays the real game to its end pages and checks where their buttons lead, what they pay and
 * which level is loaded afterwards. PlayAndEnd is the common path: it starts the level, sets the
 * score, ends the run and waits for the page. The boss tests add WinTheBossLevel, the balloon
 * button and PopRow, in that order. Delays, the boss pace and the multiplier are read from the
 * loaded cohort, so those expectations follow its design data.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "design/UISettings.h"
#include "engine/assets/Json.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "player/PlayerController.h"
#include "scenario/GameRun.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

namespace {

// The real game's end pages, reached by winning and losing with the developer keys and left by
// tapping their buttons.
class EndPagesPlay : public testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameRun>();
        ASSERT_NE(game->root(), nullptr);
        game->Frames(2);
    }
    // Ends the game while the rest of the fixture still exists.
    void TearDown() override { game.reset(); }

    std::string CurrentPage() const { return game->CurrentPage(); }
    const CohortDesign& Cohort() const { return *DesignData::LoadedCohort(); }
    SavedData& Saved() const { return *SavedData::Instance(); }
    int LoadedIndex() const { return LevelManager::Instance()->loadedLevelInfo->levelIndex; }
    // Starts the loaded level with a score of its own and ends it with the key.
    void PlayAndEnd(int _key, int _score) {
        // Needs the main page to be open, where a tap in the middle starts the level. The score is
        // written once the level has started, so that the end which follows uses it.
        game->TapAt(game->Centre());
        PlayerController::Instance()->scoring.currentScore = _score;
        game->Press(_key);
        // W waits for the win page; any other key is taken as a loss and waits for the game-over
        // page.
        game->Seconds(_key == SDLK_w ? Cohort().finish.winPageDelay : Cohort().finish.gameoverPageDelay);
    }

    // Loads the boss level from the main page, wins it and waits for the way on.
    void WinTheBossLevel() {
        // With a pace of 5, say, the boss is the fifth level, which is index 4. Changing the save
        // alone does not show the level: the main page is opened again and two frames run before
        // the loaded level is checked.
        Saved().SetCurrentLevelIndex(Cohort().core.bossLevelPace - 1);
        UIManager::Open(&UIManager::mainPage);
        game->Frames(2);
        ASSERT_TRUE(LevelManager::Instance()->loadedLevelInfo->isBossLevel);
        PlayAndEnd(SDLK_w, 10);
        // The buttons that lead on from the win page appear only after this further delay, so a
        // tap sent sooner would find nothing to press.
        game->Seconds(Cohort().uiSettings.levelWinShowContinueButtonDelay);
    }
    // Taps the three balloons of a row; they share a name, so each is tapped where it is.
    void PopRow(const std::string& _row) {
        for (int i = 0; i < 3; ++i) {
            // Found by its place among the row's children, so the row must hold at least three.
            eq::Transform* balloon =
                game->Find(balloons + _row)->transform()->children()[static_cast<std::size_t>(i)];
            // Corners 0 and 2 are opposite ends of a diagonal, so half their sum is the centre:
            // (100, 200) and (160, 280) give (130, 240). That is a point on the screen, while
            // TapAt wants one in the window, hence the mapping.
            const auto corners = balloon->gameObject()->GetComponent<eq::ui::RectTransform>()->GetScreenCorners();
            game->TapAt(game->app().windowMapping().ToWindow((corners[0] + corners[2]) * 0.5f));
        }
    }

    std::unique_ptr<GameRun> game;
    const std::string win = "UI/WinPage/Tabs/LevelWinTabFinishType2/";
    const std::string balloons = "UI/CollectBallonsPage/Tabs/CollectBallonsTab/";
    const std::string over = "UI/GameOverPage/Tabs/GameOverTab/";
};

TEST_F(EndPagesPlay, AWinTakesTheMultiplierThenGoesOnToTheNextLevel) {
    PlayAndEnd(SDLK_w, 60);
    ASSERT_EQ(CurrentPage(), "WinPage");
    // Read on the win page, before the video. The button pays the score times the multiplier less
    // one, which counts the score itself once already: a multiplier of 3 would add 60 * 2 = 120.
    const int before = Saved().SoftCurrency();
    game->TapOn(win + "RvCollectButton");
    EXPECT_EQ(Saved().SoftCurrency(), before + 60 * (Cohort().finish.rvCollectMultiplier - 1));
    // The offer goes away once taken, so it cannot be collected twice.
    EXPECT_FALSE(game->Find(win + "RvCollectButton")->activeSelf());
    game->Seconds(Cohort().uiSettings.levelWinShowContinueButtonDelay);
    game->TapOn(win + "NextButton");
    EXPECT_EQ(CurrentPage(), "MainPage");
    EXPECT_EQ(LoadedIndex(), 1);
}

TEST_F(EndPagesPlay, TheWinPagesStarsTurnOverAGlowThatBreathesItsWidth) {
    PlayAndEnd(SDLK_w, 10);
    ASSERT_EQ(CurrentPage(), "WinPage");
    const eq::Transform* burst = game->Find(win + "StarBurst")->transform();
    const eq::Transform* glow = game->Find(win + "StarGlow")->transform();
    // glm gives the size of the turn, not its direction, so the check below compares how far the
    // burst has turned. In 0.4 s it should gain 25 * 0.4 = 10 degrees, and the 1.5 degrees of
    // slack are worth 0.06 s of turning.
    const float turnedFrom = glm::angle(burst->localRotation());
    const glm::vec3 sizedFrom = glow->localScale();
    game->Seconds(0.4f);
    // 25 degrees a second about the page's own axis.
    EXPECT_NEAR(glm::degrees(glm::angle(burst->localRotation())) - glm::degrees(turnedFrom), 10.0f, 1.5f);
    EXPECT_NE(glow->localScale().x, sizedFrom.x) << "the glow breathes";
    // Exact equality is meant: the height must not be touched at all.
    EXPECT_EQ(glow->localScale().y, sizedFrom.y) << "only in width";
    EXPECT_GE(glow->localScale().x, 1.0f);
    EXPECT_LE(glow->localScale().x, 1.5f + 0.02f);
}

TEST_F(EndPagesPlay, ADeathRestartsTheSameLevelOrSkipsItForAVideo) {
    PlayAndEnd(SDLK_d, 7);
    ASSERT_EQ(CurrentPage(), "GameOverPage");
    EXPECT_EQ(game->Find(over + "Card/Score/Value")->GetComponent<eq::ui::Text>()->text, "7");
    game->TapOn(over + "RestartButton");
    EXPECT_EQ(CurrentPage(), "MainPage");
    EXPECT_EQ(LoadedIndex(), 0);

    int skips = 0;
    // The listener is registered under this fixture and the number 1, and the same pair takes it
    // off at the end. It holds a reference to the local counter, so it must not outlive the test.
    ActionsController::Instance()->gameplayEvents().onSkipLevel.Add(this, 1, [&skips] { ++skips; });
    PlayAndEnd(SDLK_d, 0);
    ASSERT_EQ(CurrentPage(), "GameOverPage");
    game->TapOn(over + "SkipButton");
    EXPECT_EQ(CurrentPage(), "MainPage");
    // The skip has to move the saved progress and also load the next level; either could happen
    // without the other.
    EXPECT_EQ(Saved().CurrentLevelIndex(), 1);
    EXPECT_EQ(LoadedIndex(), 1);
    EXPECT_EQ(skips, 1);
    ActionsController::Instance()->gameplayEvents().onSkipLevel.Remove(this, 1);
}

TEST_F(EndPagesPlay, EitherGameOverLayoutShowsTheRunAndTheRestartAndOnlyTheFullOneOffersTheSkip) {
    struct Layout {
        int tabIndex;
        std::string tab;
        bool skip;
    };
    for (const Layout& layout : {Layout{1, "GameOverTab", true}, Layout{2, "GameOverProtoTab", false}}) {
        SCOPED_TRACE(layout.tab);
        // The cohort's choice as its design file writes it (tabs count from 1).
        UISettings& settings = DesignData::LoadedCohort()->uiSettings;
        // Both layouts are tried in one game, so the loaded cohort's settings are changed in
        // place. The result must be empty, which stops the test if the value is not accepted,
        // before it can go on with the wrong layout.
        ASSERT_TRUE(eq::ReadJson(nlohmann::json{{"gameoverPageTabIndex", layout.tabIndex}}, settings, "uiSettings")
                        .empty());
        PlayAndEnd(SDLK_d, 41);
        ASSERT_EQ(CurrentPage(), "GameOverPage");
        const std::string at = "UI/GameOverPage/Tabs/" + layout.tab + "/";
        EXPECT_TRUE(game->Find(at)->activeInHierarchy());
        EXPECT_EQ(game->Find(at + "Card/Score/Value")->GetComponent<eq::ui::Text>()->text, "41");
        EXPECT_EQ(game->Find(at + "Card/Coins/Value")->GetComponent<eq::ui::Text>()->text,
                  std::to_string(Saved().SoftCurrency()));
        // A layout may lack the button altogether or hold it switched off, and both count as no
        // skip. The null test comes first because the second lookup is dereferenced.
        EXPECT_EQ(game->Find(at + "SkipButton") != nullptr && game->Find(at + "SkipButton")->activeInHierarchy(),
                  layout.skip);
        // The restart also prepares the next turn of the loop, which starts again from the main
        // page.
        game->TapOn(at + "RestartButton");
        EXPECT_EQ(CurrentPage(), "MainPage");
        EXPECT_EQ(LoadedIndex(), 0);
    }
}

TEST_F(EndPagesPlay, ABossWinLeadsThroughTheBalloonsToTheMainPage) {
    WinTheBossLevel();
    // After a boss the ordinary next button stays off even when its delay has passed, and the
    // balloon button is the way on.
    EXPECT_FALSE(game->Find(win + "NextButton")->activeSelf());
    game->TapOn(win + "BalloonButton");
    ASSERT_EQ(CurrentPage(), "CollectBallonsPage");

    const int before = Saved().SoftCurrency();
    PopRow("Row1");
    game->Seconds(4);
    // A lower bound, since a balloon may hold more than 20; the four seconds before it let the
    // pops pay out.
    EXPECT_GE(Saved().SoftCurrency(), before + 3 * 20) << "three balloons of at least 20 each";
    game->TapOn(balloons + "ContinueButton");
    EXPECT_EQ(CurrentPage(), "MainPage");
    // The boss at index pace - 1 is beaten, so the next level is index pace: from 4 to 5 for a
    // pace of 5.
    EXPECT_EQ(LoadedIndex(), Cohort().core.bossLevelPace);
}

TEST_F(EndPagesPlay, MoreBalloonsForAVideoBringsAFreshSetAndThreeMorePops) {
    WinTheBossLevel();
    game->TapOn(win + "BalloonButton");
    // The three pops of the first set have to be used up before the offer of more appears.
    PopRow("Row1");
    game->Seconds(4);
    ASSERT_TRUE(game->Find(balloons + "OpenAgainRvButton")->activeSelf());

    game->TapOn(balloons + "OpenAgainRvButton");
    ASSERT_EQ(CurrentPage(), "CollectBallonsPage");
    EXPECT_FALSE(game->Find(balloons + "ContinueButton")->activeSelf()) << "the way on waits for the pops";
    EXPECT_FALSE(game->Find(balloons + "OpenAgainRvButton")->activeSelf());
    for (const eq::Transform* balloon : game->Find(balloons + "Row1")->transform()->children())
        EXPECT_TRUE(balloon->gameObject()->GetComponent<eq::ui::Button>()->interactable) << "a fresh, unpopped set";
    // Read again after the first set has paid, so that only the new pops count.
    const int before = Saved().SoftCurrency();
    // Another row than before, which shows that the new pops are not tied to the row used first.
    PopRow("Row2");
    game->Seconds(4);
    EXPECT_GE(Saved().SoftCurrency(), before + 3 * 20);
    EXPECT_TRUE(game->Find(balloons + "ContinueButton")->activeSelf());
}

}  // namespace
