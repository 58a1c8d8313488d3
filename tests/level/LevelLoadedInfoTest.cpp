/*
 * Checks what a LevelLoadedInfo takes from a cohort for a given level index. It finds the length,
 * speed and range records by the display number, which is the index plus one, and gathers start,
 * finish and custom layers in a plan. The tests cover that choice, the pattern ranges, the
 * independence of the result from later changes to the cohort, and what stays empty when the
 * cohort or its level design is absent. They share the design built by Cohort.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "design/CohortDesign.h"
#include "level/LevelLoadedInfo.h"

namespace {

using Layers = std::vector<std::string>;

// Boss levels every fifth level; lengths, speeds and ranges change at display number 4; custom level 7.
CohortDesign Cohort() {
    CohortDesign cohort;
    cohort.core.enableBossLevel = true;
    cohort.core.bossLevelPace = 5;
    cohort.mechanics.movementInfo.useSplinePath = true;
    // The level design is optional in a cohort, so it has to be created before its fields can be
    // set.
    LevelDesign& design = cohort.levelDesign.emplace();
    design.frontLayerNumber = 4;
    design.backLayerNumber = 2;
    design.startLayer = {"Layers/S1", "Layers/S2"};
    design.finishLayer = {"Layers/F"};
    design.bossStartLayer = {"Layers/BS"};
    design.bossFinishLayer = {"Layers/BF"};
    design.customLevels = {{7, "seven", {"Layers/A", "Layers/B"}}};
    // Each record begins with its first and last display number: 1 to 3 have a base length of 4,
    // and 4 to 100 have 8.
    design.lengthSettings = {{1, 3, 4, 0, 0}, {4, 100, 8, 0, 0}};
    design.speedSettings = {{1, 3, 7, 1, {}}, {4, 100, 9, 1, {}}};
    design.rangeSettings.resize(2);
    design.rangeSettings[0].endLevel = 3;
    design.rangeSettings[0].settings.firstLayers = {"Layers/Low"};
    design.rangeSettings[1].startLevel = 4;
    design.rangeSettings[1].endLevel = 100;
    design.rangeSettings[1].settings.firstLayers = {"Layers/High"};
    return cohort;
}

TEST(LevelLoadedInfo, ResolvesTheRecordsAndThePlanOfItsLevel) {
    const CohortDesign cohort = Cohort();
    struct Case {
        int levelIndex;
        bool boss;
        int baseLength;
        float speed;
        const char* firstLayer;
        Layers start, finish;
        std::optional<Layers> custom;
    };
    // The indexes stand for display numbers 1, 5, 7 and 500. Number 5 is a boss level by the pace
    // of 5, and 7 has the custom level. 500 lies past the last record's end of 100 and still gets
    // that record, and is a boss level as a multiple of 5.
    const Case cases[] = {
        {0, false, 4, 7, "Layers/Low", {"Layers/S1", "Layers/S2"}, {"Layers/F"}, std::nullopt},
        {4, true, 8, 9, "Layers/High", {"Layers/BS"}, {"Layers/BF"}, std::nullopt},
        {6,
         false,
         8,
         9,
         "Layers/High",
         {"Layers/S1", "Layers/S2"},
         {"Layers/F"},
         Layers{"Layers/A", "Layers/B"}},
        {499, true, 8, 9, "Layers/High", {"Layers/BS"}, {"Layers/BF"}, std::nullopt},  // the last entries
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.levelIndex));
        const LevelLoadedInfo info(c.levelIndex, &cohort);
        EXPECT_EQ(info.displayIndex(), c.levelIndex + 1);
        EXPECT_EQ(info.isBossLevel, c.boss);
        // The checks below dereference all four, so an empty one has to end the test here.
        ASSERT_TRUE(info.lengthSettings && info.speedSettings && info.rangeSetting && info.plan);
        EXPECT_EQ(info.lengthSettings->baseLength, c.baseLength);
        EXPECT_EQ(info.speedSettings->levelSpeed, c.speed);
        EXPECT_EQ(info.rangeSetting->firstLayers, Layers{c.firstLayer});
        EXPECT_EQ(info.plan->startLayers, c.start);
        EXPECT_EQ(info.plan->finishLayers, c.finish);
        // An empty optional equals only another empty one, so a plan with an empty custom list
        // would not pass for a level without one.
        EXPECT_EQ(info.plan->customLayers, c.custom);
        EXPECT_EQ(info.plan->frontLayerNumber, 4);
        EXPECT_EQ(info.plan->backLayerNumber, 2);
        EXPECT_TRUE(info.plan->useSplinePath);
    }
}

TEST(LevelLoadedInfo, ThePatternRangesLeaveTheRangeRecordEmptyAndNameTheLayers) {
    CohortDesign cohort = Cohort();
    cohort.levelDesign->useNewRangeSettings = true;
    // Index 5 is display number 6, which falls into the second range, 4 to 100. Its pattern "7"
    // points to custom level 7, so that level's layers are used though number 6 is loaded.
    cohort.levelDesign->rangeSettings[1].newRangeSettings.endlessLevelPattern = {"7"};
    const LevelLoadedInfo info(5, &cohort);
    EXPECT_FALSE(info.rangeSetting);
    ASSERT_TRUE(info.plan);
    EXPECT_EQ(info.plan->customLayers, (Layers{"Layers/A", "Layers/B"}));
}

TEST(LevelLoadedInfo, KeepsItsRecordsWhenTheCohortChangesAfterTheLoad) {
    CohortDesign cohort = Cohort();
    const LevelLoadedInfo loaded(0, &cohort);
    // The result points into the design itself, so this changes the cohort's first speed record,
    // the one the loaded level was given.
    cohort.levelDesign->GetLevelSpeedSettings(0)->levelSpeed = 12;  // as the debug speed tuner does
    cohort.levelDesign->startLayer.clear();
    EXPECT_EQ(loaded.speedSettings->levelSpeed, 7);
    EXPECT_EQ(loaded.plan->startLayers.size(), 2u);
    EXPECT_EQ(LevelLoadedInfo(0, &cohort).speedSettings->levelSpeed, 12);  // the next load has it

    // Destroys the design. The loaded level must still read its length, which works only if it
    // holds copies and not pointers into the design.
    cohort.levelDesign.reset();
    EXPECT_EQ(loaded.lengthSettings->baseLength, 4);
}

TEST(LevelLoadedInfo, WithoutALevelDesignOnlyTheLevelIsKnown) {
    // A null cohort is accepted: the level index is kept, and everything that comes from a design
    // stays empty.
    const LevelLoadedInfo noCohort(4, nullptr);
    EXPECT_EQ(noCohort.levelIndex, 4);
    EXPECT_FALSE(noCohort.isBossLevel);
    EXPECT_FALSE(noCohort.plan);

    CohortDesign cohort = Cohort();
    cohort.levelDesign.reset();
    const LevelLoadedInfo noDesign(4, &cohort);
    // The boss settings belong to the cohort's core and not to the level design, so display number
    // 5 is still known as a boss level.
    EXPECT_TRUE(noDesign.isBossLevel);
    EXPECT_FALSE(noDesign.lengthSettings || noDesign.rangeSetting || noDesign.speedSettings || noDesign.plan);

    // An empty design is no better for the records; its plan has nothing to start or finish with.
    cohort.levelDesign.emplace();
    const LevelLoadedInfo empty(4, &cohort);
    EXPECT_FALSE(empty.lengthSettings || empty.rangeSetting || empty.speedSettings);
    ASSERT_TRUE(empty.plan);
    EXPECT_TRUE(empty.plan->startLayers.empty() && empty.plan->finishLayers.empty());
    EXPECT_FALSE(empty.plan->customLayers);
}

}  // namespace
