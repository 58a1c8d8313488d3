/*
 * Puts the bot at the controls of the real game and judges it by the lines it reports: how a level
 * ended, or which object broke it. Start has to come first in a test, since it creates the game,
 * switches the cohort and only then attaches the bot whose callback fills the list of lines. After
 * that the tests just advance frames and read the list.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/SavedData.h"
#include "debug/Autoplay.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "flow/GameManager.h"
#include "player/PlayerController.h"
#include "scenario/GameRun.h"

namespace {

// A level, its end pages and the next start, at most.
constexpr int kFramesPerLevel = 60 * 60;

// The real game in a cohort from a fresh save, with the bot playing and its lines kept.
class AutoplayRun {
protected:
    void Start(AutoplaySettings settings = {}, const std::string& cohort = "Main") {
        run = std::make_unique<GameRun>(GameRunOptions{.seed = 20});
        run->Frames(2);
        // The cohort is switched once the game has run its first frames, and one more frame passes
        // before the check that it is loaded. The bot joins after that, so it plays the requested
        // cohort from its first level.
        GameManager::Instance()->SetCohortId(cohort);
        run->Frames(1);
        ASSERT_EQ(DesignData::LoadedCohort()->CohortName(), cohort);
        bot = StartAutoplay(run->app().scene(), run->app().input(), settings);
        bot->report = [this](const std::string& line) { lines.push_back(line); };
    }
    bool Playing() const { return PlayerController::Instance()->state == PlayerState::Playing; }

    std::unique_ptr<GameRun> run;
    // Null until Start has run, and never deleted here.
    Autoplay* bot = nullptr;
    std::vector<std::string> lines;
};

class AutoplayTest : public AutoplayRun, public testing::Test {};

// How far into each cohort the bot must clear in a row from a fresh save: its own boss level and
// beyond in the main cohort, the first levels of the others.
struct CohortCase {
    const char* cohort;
    int levels;
};
std::ostream& operator<<(std::ostream& out, const CohortCase& c) {
    return out << c.cohort << " to level " << c.levels;
}

class AutoplayClears : public AutoplayRun, public testing::TestWithParam<CohortCase> {};

TEST_P(AutoplayClears, TheFirstLevelsOfTheCohortFromAFreshSaveOneAfterTheOther) {
    const auto [cohort, levels] = GetParam();
    // The loop below moves in steps of 60 frames until enough levels have ended or the budget is
    // spent: 20 levels allow 20 * 3600 = 72000 frames, 5 allow 18000.
    Start({}, cohort);
    while (bot->levelsEnded() < levels && run->frame() < levels * kFramesPerLevel) run->Frames(60);

    ASSERT_EQ(static_cast<int>(lines.size()), levels) << "every level ends within its budget";
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test. A lost level would take up a line of its own and break the row of wins.
    for (int level = 1; level <= levels; ++level)
        EXPECT_EQ(lines[level - 1].rfind("level " + std::to_string(level) + " won ", 0), 0u)
            << lines[level - 1];
    // Saved indices count from 0: with levels 1 to 20 won, index 20 stands for level 21.
    EXPECT_EQ(SavedData::Instance()->CurrentLevelIndex(), levels);
}

INSTANTIATE_TEST_SUITE_P(Cohorts, AutoplayClears,
                         testing::Values(CohortCase{"Main", 20}, CohortCase{"SplinePath", 5},
                                         CohortCase{"ElasticPole", 5}, CohortCase{"BumperCamera", 5}),
                         [](const testing::TestParamInfo<CohortCase>& param) { return param.param.cohort; });

TEST_F(AutoplayTest, ALostLevelIsReportedAndPlayedAgainFromTheGameOverPage) {
    Start();
    while (!Playing() && run->frame() < 300) run->Frames(1);
    ASSERT_TRUE(Playing()) << "the main page's tap started the level";
    // The key loses the level. No tap is sent afterwards, so leaving the game-over page is up to
    // the bot.
    run->Press(SDLK_d);
    while (!Playing() && run->frame() < 1200) run->Frames(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("level 1 lost ", 0), 0u) << lines[0];
    EXPECT_TRUE(Playing()) << "restarted from the game-over page";
    EXPECT_EQ(SavedData::Instance()->CurrentLevelIndex(), 0);
}

TEST_F(AutoplayTest, ATransformThatIsNotANumberEndsTheLevelNamingIt) {
    Start();
    while (!Playing() && run->frame() < 300) run->Frames(1);
    ASSERT_TRUE(Playing());
    eq::GameObject* broken = run->app().scene().CreateGameObject("Broken");
    // One bad coordinate is enough, here y alone.
    broken->transform()->SetLocalPosition({0, std::numeric_limits<float>::quiet_NaN(), 0});
    run->Frames(1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "NaN or infinity in the position of Broken");
    EXPECT_EQ(lines[1].rfind("level 1 nan ", 0), 0u) << lines[1];
    // The broken object stays in the scene for these ten frames and must not add a line.
    run->Frames(10);
    EXPECT_EQ(lines.size(), 2u) << "reported once";
}

TEST_F(AutoplayTest, ALevelThatOutlastsItsTimeIsReportedStuck) {
    // Four seconds leave time for the level to start and then outlast its limit. Only the first
    // line matters, as the bot may go on playing after it.
    Start({.stuckAfter = 2});
    run->Seconds(4);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("level 1 stuck ", 0), 0u) << lines[0];
}

}  // namespace
