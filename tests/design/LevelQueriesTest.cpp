#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "design/CohortDesign.h"
#include "design/LevelSettings.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/core/Random.h"

namespace {

LevelLengthSettings Length(int start, int end, int baseLength) {
    return {start, end, baseLength, 0, 0};
}

LevelRangeSettings Range(int start, int end, std::vector<std::string> pattern) {
    LevelRangeSettings range;
    range.startLevel = start;
    range.endLevel = end;
    range.settings.firstLayers = {"Layers/From" + std::to_string(start)};
    range.newRangeSettings.endlessLevelPattern = std::move(pattern);
    return range;
}

CohortDesign CohortWith(LevelDesign level) {
    CohortDesign cohort;
    cohort.levelDesign = std::move(level);
    return cohort;
}

TEST(RangeRule, LevelIndexesAreMatchedAsDisplayNumbersWithTheLastEntryAfterTheEnd) {
    LevelDesign level;
    level.lengthSettings = {Length(1, 10, 4), Length(11, 20, 8)};
    level.speedSettings = {{1, 10, 7, 1, {}}, {11, 20, 9, 1, {}}};
    level.rangeSettings = {Range(1, 10, {}), Range(11, 20, {})};
    CohortDesign cohort = CohortWith(level);

    struct Case {
        int levelIndex;
        int baseLength;
    };
    for (const Case& c : {Case{0, 4}, Case{9, 4}, Case{10, 8}, Case{19, 8}, Case{25, 8}, Case{-3, 8}}) {
        SCOPED_TRACE("level index " + std::to_string(c.levelIndex));
        ASSERT_NE(cohort.GetLevelLengthSettings(c.levelIndex), nullptr);
        EXPECT_EQ(cohort.GetLevelLengthSettings(c.levelIndex)->baseLength, c.baseLength);
        EXPECT_EQ(cohort.GetLevelSpeedSettings(c.levelIndex)->levelSpeed, c.baseLength == 4 ? 7 : 9);
        EXPECT_EQ(cohort.GetLevelRangeSettings(c.levelIndex)->firstLayers.at(0),
                  c.baseLength == 4 ? "Layers/From1" : "Layers/From11");
    }
}

TEST(RangeRule, TheEarlierOfTwoOverlappingRangesWins) {
    LevelDesign level;
    level.lengthSettings = {Length(1, 10, 4), Length(5, 20, 8)};
    CohortDesign cohort = CohortWith(level);
    EXPECT_EQ(cohort.GetLevelLengthSettings(6)->baseLength, 4);   // display 7 is in both
    EXPECT_EQ(cohort.GetLevelLengthSettings(10)->baseLength, 8);  // display 11 only in the second
}

TEST(RangeRule, PatternsFallBackToTheLastRangeButTheRangeStartDoesNot) {
    LevelDesign level;
    level.rangeSettings = {Range(1, 10, {"1", "2"}), Range(11, 30, {"4", "7", "5"})};
    CohortDesign cohort = CohortWith(level);

    EXPECT_EQ(*cohort.GetNewRangeSettingsPattern(3), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(cohort.GetRangeMinLevelByDisplayIndex(3), 1);
    EXPECT_EQ(cohort.GetRangeMinLevelByDisplayIndex(11), 11);
    EXPECT_EQ(cohort.GetRangeMinLevelByDisplayIndex(30), 11);
    // Beyond every range: the pattern of the last entry, but no range start.
    EXPECT_EQ(*cohort.GetNewRangeSettingsPattern(31), (std::vector<std::string>{"4", "7", "5"}));
    EXPECT_EQ(cohort.GetRangeMinLevelByDisplayIndex(31), 0);
    EXPECT_EQ(cohort.GetRangeMinLevelByDisplayIndex(0), 0);
}

TEST(LevelQueries, CustomLevelsAreFoundByNumberElseTheFirstOne) {
    LevelDesign level;
    level.customLevels = {{4, "four", {"Layers/Gap"}}, {7, "seven", {"Layers/Floor", "Layers/Gap"}}};
    const CohortDesign cohort = CohortWith(level);
    EXPECT_EQ(cohort.GetCustomLevelByIndex(7)->levelDescription, "seven");
    EXPECT_EQ(cohort.GetCustomLevelByIndex(5)->levelDescription, "four");
    EXPECT_EQ(cohort.ldCustomLevels().size(), 2u);
}

TEST(LevelQueries, WithoutALevelDesignEveryQueryAnswersNothing) {
    CohortDesign cohort;
    EXPECT_EQ(cohort.GetLevelLengthSettings(0), nullptr);
    EXPECT_EQ(cohort.GetLevelRangeSettings(0), nullptr);
    EXPECT_EQ(cohort.GetLevelSpeedSettings(0), nullptr);
    EXPECT_EQ(cohort.GetNewRangeSettingsPattern(1), nullptr);
    EXPECT_EQ(cohort.GetRangeMinLevelByDisplayIndex(1), 0);
    EXPECT_EQ(cohort.GetCustomLevelByIndex(1), nullptr);
    EXPECT_EQ(cohort.GetBossLevelSpeed(0), nullptr);
    EXPECT_EQ(cohort.ldStartLayer(), "");
    EXPECT_TRUE(cohort.ldCustomLevels().empty());

    // An empty list is no better than no design.
    cohort.levelDesign.emplace();
    EXPECT_EQ(cohort.GetLevelSpeedSettings(0), nullptr);
    EXPECT_EQ(cohort.ldFinishLayer(), "");
}

TEST(LevelQueries, LayerGettersDrawEveryEntryOfTheirOwnList) {
    LevelDesign level;
    level.startLayer = {"Layers/StartA", "Layers/StartB", "Layers/StartC"};
    level.bossStartLayer = {"Layers/BossStart"};
    level.finishLayer = {"Layers/Finish"};
    level.bossFinishLayer = {"Layers/BossFinish"};
    const CohortDesign cohort = CohortWith(level);
    eq::Random::InitState(7);
    std::vector<std::string> drawn;
    for (int i = 0; i < 60; ++i) drawn.push_back(cohort.ldStartLayer());
    for (const std::string& start : level.startLayer)
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), start), drawn.end()) << start;
    EXPECT_EQ(cohort.ldBossStartLayer(), "Layers/BossStart");
    EXPECT_EQ(cohort.ldFinishLayer(), "Layers/Finish");
    EXPECT_EQ(cohort.ldBossFinishLayer(), "Layers/BossFinish");
}

TEST(LevelQueries, SpeedChangesThroughAQueryLastInTheCohort) {
    LevelDesign level;
    level.speedSettings = {{1, 10, 7, 1, {}}};
    CohortDesign cohort = CohortWith(level);
    cohort.GetLevelSpeedSettings(3)->levelSpeed = 12;
    EXPECT_EQ(cohort.GetLevelSpeedSettings(0)->levelSpeed, 12);
}

TEST(LevelSettingsLookup, AMissingDesignIsReportedByName) {
    eq::test::TempResources resources;
    resources.Write("Settings/LevelSettings/Short.json",
                    R"({"levelDesign": {"levelDesignName": "short", "frontLayerNumber": 3}})");
    const LevelSettings settings;
    eq::test::LogCapture log;
    const LevelDesign* found = settings.GetLevelDesign("Short");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->frontLayerNumber, 3);
    EXPECT_TRUE(log.errors.empty());

    for (const char* name : {"Long", "", "../Short"}) {
        log.errors.clear();
        EXPECT_EQ(settings.GetLevelDesign(name), nullptr) << name;
        EXPECT_EQ(log.errors.back(), "Level Settings: " + std::string(name) + " not found!");
    }
}

}  // namespace
