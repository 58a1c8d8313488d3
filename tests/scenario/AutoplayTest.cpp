#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SavedData.h"
#include "debug/Autoplay.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "flow/GameManager.h"
#include "scenario/GameRun.h"

namespace {

// The levels the bot must clear in a row from a fresh save; raise it as the levels are finished.
constexpr int kLevels = 5;
// A level, its end pages and the next start, at most.
constexpr int kFramesPerLevel = 60 * 60;

TEST(Autoplay, ClearsTheFirstLevelsOfMainFromAFreshSaveOneAfterTheOther) {
    GameRun run({.seed = 20});
    run.Frames(2);
    GameManager::Instance()->SetCohortId("Main");
    run.Frames(1);
    ASSERT_EQ(DesignData::LoadedCohort()->CohortName(), "Main");

    std::vector<std::string> lines;
    Autoplay* bot = StartAutoplay(run.app().scene(), run.app().input(), {});
    bot->report = [&lines](const std::string& line) { lines.push_back(line); };
    while (bot->levelsEnded() < kLevels && run.frame() < kLevels * kFramesPerLevel) run.Frames(60);

    ASSERT_EQ(static_cast<int>(lines.size()), kLevels) << "every level ends within its budget";
    for (int level = 1; level <= kLevels; ++level)
        EXPECT_EQ(lines[level - 1].rfind("level " + std::to_string(level) + " won ", 0), 0u)
            << lines[level - 1];
    EXPECT_EQ(SavedData::Instance()->CurrentLevelIndex(), kLevels);
}

}  // namespace
