#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SavedData.h"
#include "debug/Autoplay.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "scenario/GameRun.h"

namespace {

// The levels the bot must clear in a row from a fresh save; raise it as the levels are finished.
constexpr int kLevels = 5;
// A level, its end pages and the next start, at most.
constexpr int kFramesPerLevel = 60 * 60;

// The real game in the main cohort from a fresh save, with the bot playing and its lines kept.
class AutoplayTest : public testing::Test {
protected:
    void Start(AutoplaySettings settings = {}) {
        run = std::make_unique<GameRun>(GameRunOptions{.seed = 20});
        run->Frames(2);
        GameManager::Instance()->SetCohortId("Main");
        run->Frames(1);
        ASSERT_EQ(DesignData::LoadedCohort()->CohortName(), "Main");
        bot = StartAutoplay(run->app().scene(), run->app().input(), settings);
        bot->report = [this](const std::string& line) { lines.push_back(line); };
    }
    bool Playing() const { return PlayerController::Instance()->state == PlayerState::Playing; }

    std::unique_ptr<GameRun> run;
    Autoplay* bot = nullptr;
    std::vector<std::string> lines;
};

TEST_F(AutoplayTest, ClearsTheFirstLevelsOfMainFromAFreshSaveOneAfterTheOther) {
    Start();
    while (bot->levelsEnded() < kLevels && run->frame() < kLevels * kFramesPerLevel) run->Frames(60);

    ASSERT_EQ(static_cast<int>(lines.size()), kLevels) << "every level ends within its budget";
    for (int level = 1; level <= kLevels; ++level)
        EXPECT_EQ(lines[level - 1].rfind("level " + std::to_string(level) + " won ", 0), 0u)
            << lines[level - 1];
    EXPECT_EQ(SavedData::Instance()->CurrentLevelIndex(), kLevels);
}

TEST_F(AutoplayTest, ALostLevelIsReportedAndPlayedAgainFromTheGameOverPage) {
    Start();
    while (!Playing() && run->frame() < 300) run->Frames(1);
    ASSERT_TRUE(Playing()) << "the main page's tap started the level";
    run->Press(SDLK_d);
    while (!Playing() && run->frame() < 1200) run->Frames(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("level 1 lost ", 0), 0u) << lines[0];
    EXPECT_TRUE(Playing()) << "restarted from the game-over page";
    EXPECT_EQ(SavedData::Instance()->CurrentLevelIndex(), 0);
}

TEST_F(AutoplayTest, ALevelThatOutlastsItsTimeIsReportedStuck) {
    Start({.stuckAfter = 2});
    run->Seconds(4);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("level 1 stuck ", 0), 0u) << lines[0];
}

}  // namespace
