/*
 * Builds level designs by hand and checks which list entry each look-up hands back for a given
 * level. The length, speed and range look-ups take a zero-based level index, while the pattern and
 * range-start look-ups take display numbers, which count from 1. An empty list answers null, or 0
 * for a range start. The last test instead looks designs up by name among temporary resource files
 * and captures the log to see the error for a missing name.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "design/BossLevelSettings.h"
#include "design/LevelDesign.h"
#include "design/LevelSettings.h"
#include "engine/assets/AssetTestSupport.h"

namespace {

LevelLengthSettings Length(int start, int end, int baseLength) {
    return {start, end, baseLength, 0, 0};
}

// The start level goes into the name of the first layer, so Range(11, 20, {}) carries
// "Layers/From11" and a test can tell which entry answered.
LevelRangeSettings Range(int start, int end, std::vector<std::string> pattern) {
    LevelRangeSettings range;
    range.startLevel = start;
    range.endLevel = end;
    range.settings.firstLayers = {"Layers/From" + std::to_string(start)};
    range.newRangeSettings.endlessLevelPattern = std::move(pattern);
    return range;
}

TEST(RangeRule, LevelIndexesAreMatchedAsDisplayNumbersWithTheLastEntryAfterTheEnd) {
    LevelDesign level;
    level.lengthSettings = {Length(1, 10, 4), Length(11, 20, 8)};
    level.speedSettings = {{1, 10, 7, 1, {}}, {11, 20, 9, 1, {}}};
    level.rangeSettings = {Range(1, 10, {}), Range(11, 20, {})};

    struct Case {
        int levelIndex;
        int baseLength;
    };
    // Index 9 is display number 10, the inclusive end of the first range; index 10 is display 11
    // and opens the second. Index 25 lies past both ranges and -3 before both, and each gets the
    // last entry, not the nearest one.
    for (const Case& c : {Case{0, 4}, Case{9, 4}, Case{10, 8}, Case{19, 8}, Case{25, 8}, Case{-3, 8}}) {
        SCOPED_TRACE("level index " + std::to_string(c.levelIndex));
        ASSERT_NE(level.GetLevelLengthSettings(c.levelIndex), nullptr);
        EXPECT_EQ(level.GetLevelLengthSettings(c.levelIndex)->baseLength, c.baseLength);
        EXPECT_EQ(level.GetLevelSpeedSettings(c.levelIndex)->levelSpeed, c.baseLength == 4 ? 7 : 9);
        EXPECT_EQ(level.GetLevelRangeSettings(c.levelIndex)->firstLayers.at(0),
                  c.baseLength == 4 ? "Layers/From1" : "Layers/From11");
    }
}

TEST(RangeRule, TheEarlierOfTwoOverlappingRangesWins) {
    LevelDesign level;
    level.lengthSettings = {Length(1, 10, 4), Length(5, 20, 8)};
    EXPECT_EQ(level.GetLevelLengthSettings(6)->baseLength, 4);   // display 7 is in both
    EXPECT_EQ(level.GetLevelLengthSettings(10)->baseLength, 8);  // display 11 only in the second
}

TEST(RangeRule, PatternsFallBackToTheLastRangeButTheRangeStartDoesNot) {
    LevelDesign level;
    level.rangeSettings = {Range(1, 10, {"1", "2"}), Range(11, 30, {"4", "7", "5"})};

    EXPECT_EQ(*level.GetNewRangeSettingsPattern(3), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(level.GetRangeMinLevelByDisplayIndex(3), 1);
    EXPECT_EQ(level.GetRangeMinLevelByDisplayIndex(11), 11);
    // 30 is the inclusive end of the second range. Read as a zero-based index it would become 31
    // and answer 0, so this line pins the numbering.
    EXPECT_EQ(level.GetRangeMinLevelByDisplayIndex(30), 11);
    // Beyond every range: the pattern of the last entry, but no range start.
    EXPECT_EQ(*level.GetNewRangeSettingsPattern(31), (std::vector<std::string>{"4", "7", "5"}));
    EXPECT_EQ(level.GetRangeMinLevelByDisplayIndex(31), 0);
    EXPECT_EQ(level.GetRangeMinLevelByDisplayIndex(0), 0);
}

TEST(LevelQueries, CustomLevelsAreFoundByNumberElseTheFirstOne) {
    LevelDesign level;
    level.customLevels = {{4, "four", {"Layers/Gap"}}, {7, "seven", {"Layers/Floor", "Layers/Gap"}}};
    // 7 matches the number stored in the entry, not a position in the list. 5 matches nothing and
    // gets the first entry, whereas the range look-ups fall back to the last.
    EXPECT_EQ(level.GetCustomLevelByIndex(7)->levelDescription, "seven");
    EXPECT_EQ(level.GetCustomLevelByIndex(5)->levelDescription, "four");
}

TEST(LevelQueries, EmptyListsAnswerNothing) {
    const LevelDesign level;
    EXPECT_EQ(level.GetLevelLengthSettings(0), nullptr);
    EXPECT_EQ(level.GetLevelRangeSettings(0), nullptr);
    EXPECT_EQ(level.GetLevelSpeedSettings(0), nullptr);
    EXPECT_EQ(level.GetNewRangeSettingsPattern(1), nullptr);
    EXPECT_EQ(level.GetRangeMinLevelByDisplayIndex(1), 0);
    EXPECT_EQ(level.GetCustomLevelByIndex(1), nullptr);
    // A boss level design answers through the same look-ups.
    EXPECT_EQ(BossLevelDesign().GetLevelSpeedSettings(0), nullptr);
}

TEST(LevelQueries, SpeedChangesThroughAQueryLastInTheDesign) {
    LevelDesign level;
    level.speedSettings = {{1, 10, 7, 1, {}}};
    // The query hands out the stored entry itself, not a copy. Indexes 3 and 0 both fall in levels
    // 1 to 10, so the second query sees the new speed.
    level.GetLevelSpeedSettings(3)->levelSpeed = 12;
    EXPECT_EQ(level.GetLevelSpeedSettings(0)->levelSpeed, 12);
}

TEST(LevelSettingsLookup, AMissingDesignIsReportedByName) {
    eq::test::TempResources resources;
    // The file is called "Short" but the name inside it is "short": the look-up goes by the file
    // name.
    resources.Write("Settings/LevelSettings/Short.json",
                    R"({"levelDesign": {"levelDesignName": "short", "frontLayerNumber": 3}})");
    const LevelSettings settings;
    eq::test::LogCapture log;
    const LevelDesign* found = settings.GetLevelDesign("Short");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->frontLayerNumber, 3);
    EXPECT_TRUE(log.errors.empty());

    for (const char* name : {"Long", "", "../Short"}) {
        // Emptied for each name, so that back() can only be the error of the look-up that follows.
        log.errors.clear();
        EXPECT_EQ(settings.GetLevelDesign(name), nullptr) << name;
        EXPECT_EQ(log.errors.back(), "Level Settings: " + std::string(name) + " not found!");
    }
}

}  // namespace
