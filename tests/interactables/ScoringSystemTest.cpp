/*
 * Tests how raw points and coins become a running score, a best score and banked currency. Each
 * test prepares the saved data or the cohort, then calls the level events in the order of a run:
 * load, score or coin, then win or death. Results are read from the scoring system, from the saved
 * data or straight from the preference store. Those stores are static and outlive a fixture, so
 * they are cleared before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/CohortSettings.h"
#include "design/DesignData.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "interactables/ScoringSystem.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"

namespace {

// A cohort with a score multiplier capped at kMaxMultiplier, a loaded level of a chosen display
// number, and an empty store.
class ScoringTest : public testing::Test {
protected:
    static constexpr int kMaxMultiplier = 5;

    void SetUp() override {
        // The store is emptied before SavedData is reset, so values read from it afterwards cannot
        // come from an earlier test.
        eq::PlayerPrefs::DeleteAll();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        resources.Write("Settings/CohortSettings.json", "{}");
        CohortDesign cohort;
        cohort.scoring.scoringMaxLevelMultiplier = kMaxMultiplier;
        // The cohort is put in place directly; the settings file written above holds only an empty
        // object.
        DesignData::CohortSettings().loadedCohort = std::move(cohort);
        levels = scene.CreateGameObject("Game")->AddComponent<LevelManager>();
        OnLevel(1);
    }
    void TearDown() override {
        DesignData::ResetForTests();
        SavedData::ResetForTests();
        eq::PlayerPrefs::DeleteAll();
    }

    void OnLevel(int _displayNumber) {
        // Level indexes count from 0 and display numbers from 1, so display level 1 is index 0.
        levels->loadedLevelInfo = std::make_shared<LevelLoadedInfo>(_displayNumber - 1, nullptr);
    }
    static SavedData& Saved() { return *SavedData::Instance(); }

    eq::test::TempResources resources;
    eq::Scene scene;
    LevelManager* levels = nullptr;
    ScoringSystem scoring;
};

TEST_F(ScoringTest, AScoreCountsTimesTheLevelNumberUpToTheCohortsMaximum) {
    struct Case {
        int maxMultiplier, displayNumber, raw, added;
    };
    // The added score is the raw score times the smaller of level number and maximum: level 9 with
    // a maximum of 5 gives 2 * 5 = 10, and level 3 with a maximum of 0 gives 4 * 0 = 0.
    const Case cases[] = {
        {5, 1, 2, 2}, {5, 2, 2, 4}, {5, 5, 2, 10}, {5, 9, 2, 10},
        {5, 2, 3, 6}, {1, 1, 4, 4}, {1, 7, 4, 4},  // a maximum of one: once, on every level
        {0, 3, 4, 0},                              // a maximum of zero: never
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.maxMultiplier << ", level " << c.displayNumber);
        DesignData::LoadedCohort()->scoring.scoringMaxLevelMultiplier = c.maxMultiplier;
        OnLevel(c.displayNumber);
        // Loading takes the score from the saved run, which stays at 0 because no row wins, so
        // currentScore holds the points of this row alone.
        scoring.OnLevelLoad();
        EXPECT_EQ(scoring.GetCorrectScoring(c.raw), c.added) << "what the floating text shows";
        scoring.OnPlayerScore(c.raw);
        EXPECT_EQ(scoring.currentScore, c.added);
    }
}

TEST_F(ScoringTest, TheScoreRunsOnOverWonLevelsAndADeathSetsTheBestAndStartsAfresh) {
    Saved().SetBestScore(40);
    // Each win saves the running score and the next load picks it up: 10 + 20 + 30 = 60, already
    // above the best of 40.
    for (const int won : {10, 20, 30}) {
        scoring.OnLevelLoad();
        scoring.OnPlayerScore(won);  // level 1: counted as given
        scoring.OnLevelWin();
    }
    EXPECT_EQ(Saved().CurrentScore(), 60);
    EXPECT_EQ(Saved().BestScore(), 40) << "only a death moves the best score";

    scoring.OnLevelLoad();
    EXPECT_EQ(scoring.currentScore, 60);
    // The highest score is the larger of the running score and the saved best: 60 against 40 here,
    // and 65 against 0 after the death.
    EXPECT_EQ(scoring.HighestScore(), 60);
    scoring.OnPlayerScore(5);
    // The death compares 60 + 5 = 65 with the best of 40, stores it and clears the saved run.
    scoring.OnLevelDie();
    EXPECT_EQ(Saved().BestScore(), 65);
    EXPECT_EQ(Saved().CurrentScore(), 0);
    scoring.OnLevelLoad();
    EXPECT_EQ(scoring.currentScore, 0);
    EXPECT_EQ(scoring.HighestScore(), 65);
}

TEST_F(ScoringTest, TheBestScoreMovesOnlyWhenBeatenAndThenByTheFinishMultiplier) {
    struct Case {
        int best, score;
        float finishMultiplier;
        int bestAfter;
    };
    // The plain score decides whether the best is beaten, and the multiplier applies only
    // afterwards: 49 stays below 50 although 49 * 2 is 98. In the last row 11 * 1.5 = 16.5 becomes
    // 16.
    const Case cases[] = {
        {50, 50, 2, 50},     // equal is not better
        {50, 49, 2, 50},     // lower
        {50, 51, 1, 51},     // beaten
        {10, 11, 1.5f, 16},  // beaten and scaled, truncated toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "best " << c.best << ", score " << c.score);
        Saved().SetBestScore(c.best);
        scoring.currentScore = c.score;
        scoring.finishMultiplier = c.finishMultiplier;
        scoring.CheckForBest();
        EXPECT_EQ(Saved().BestScore(), c.bestAfter);
    }
}

TEST_F(ScoringTest, CoinsAreBankedAtAWinAndAtADeathAndWrittenToTheStoreAtOnce) {
    Saved().SetSoftCurrency(100);
    scoring.OnLevelLoad();
    // A coin hit is worth one, so the run holds 1 + 1 + 15 = 17.
    scoring.OnPlayerHitCoin();
    scoring.OnPlayerHitCoin();
    scoring.AddCoins(15);
    EXPECT_EQ(scoring.currentCoins, 17);
    EXPECT_EQ(Saved().SoftCurrency(), 100) << "run coins wait for the end of the level";
    scoring.OnLevelWin();
    // Reading the store itself shows that the 100 + 17 were written, not merely held in SavedData.
    EXPECT_EQ(eq::PlayerPrefs::GetInt("SoftCurrency"), 117);

    scoring.OnLevelLoad();
    // The run's coins must start again at zero, or the 17 already banked would be paid a second
    // time at the death below.
    EXPECT_EQ(scoring.currentCoins, 0);
    scoring.OnPlayerHitCoin();
    scoring.OnLevelDie();
    EXPECT_EQ(eq::PlayerPrefs::GetInt("SoftCurrency"), 118) << "a death still banks the coins";

    // A reward granted outside the run goes into the store the moment it is given.
    scoring.AddToSoftCurrency(50);
    // Store and SavedData must agree at 118 + 50 = 168.
    EXPECT_EQ(eq::PlayerPrefs::GetInt("SoftCurrency"), 168);
    EXPECT_EQ(Saved().SoftCurrency(), 168);
}

TEST_F(ScoringTest, ALoadPutsTheFinishMultiplierAndTheRewardedFlagBack) {
    Saved().SetCurrentScore(12);
    // All three fields get values other than their defaults, so a load that left one alone would
    // be noticed.
    scoring.finishMultiplier = 3;
    scoring.multiplyByRv = true;
    scoring.currentCoins = 9;
    scoring.OnLevelLoad();
    EXPECT_EQ(scoring.finishMultiplier, 1);
    EXPECT_FALSE(scoring.multiplyByRv);
    EXPECT_EQ(scoring.currentCoins, 0);
    EXPECT_EQ(scoring.currentScore, 12) << "the carried-over finish picks up the saved run";
}

}  // namespace
