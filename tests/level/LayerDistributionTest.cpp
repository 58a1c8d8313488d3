/*
 * Tests which layer templates make up a level, how many there are, and the world length and path
 * that follow from them. A test installs a cohort with range records, custom levels or patterns,
 * then asks for the level info, which returns the number of ordinary layers and leaves their paths
 * in the distribution. Random draws are repeated over many seeds or iterations so that each
 * possible outcome turns up. The level path is built from the layers left by the last level info,
 * so that call has to come first.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "level/LayerDistribution.h"
#include "level/LevelLoadedInfo.h"

namespace {

using level_test::LevelFixture;
using Layers = std::vector<std::string>;

class LayerDistributionTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        WriteLayers({"A", "B", "C", "D", "Open"});
    }

    // The classic ranges with one range record drawing from these lists.
    CohortDesign& Classic(Layers first, Layers layers, bool noSame, bool noSameInARow) {
        // Only the first range record is changed; the rest of the design stays as the fixture's
        // helper made it.
        LevelDesign design = Design(0, 3, 1);
        RangeSettings& draw = design.rangeSettings[0].settings;
        draw.firstLayers = std::move(first);
        draw.layers = std::move(layers);
        draw.enableNoSameLayer = noSame;
        draw.enableNoSameContinousLayer = noSameInARow;
        return InstallCohort(design);
    }

    Layers Draw(int length, int displayLevel = 4) {
        // The length is changed in the installed cohort, so a test calls Classic first and can
        // then draw at several lengths.
        DesignData::LoadedCohort()->levelDesign->lengthSettings[0].baseLength = length;
        // A new distribution makes sure that nothing from an earlier draw carries over.
        distribution = LayerDistribution();
        distribution.CreateLevelInfo(LevelLoadedInfo(displayLevel - 1));
        return distribution.layerDist();
    }

    // The number of ordinary layers of the display level in the loaded cohort.
    int LengthOf(int displayLevel) { return distribution.CreateLevelInfo(LevelLoadedInfo(displayLevel - 1)); }

    LayerDistribution distribution;
};

TEST_F(LayerDistributionTest, TheLengthModifierAppliesUpOrDownAtItsChance) {
    LayerDistribution draws;
    std::set<int> seen;
    // The base is 8, the modifier 2 and the chance 100, so each draw gives 8 - 2 = 6 or 8 + 2 =
    // 10. Two hundred draws make missing either one practically impossible.
    for (int i = 0; i < 200; ++i) seen.insert(draws.GetLevelLength({1, 10, 8, 2, 100}));
    EXPECT_EQ(seen, (std::set<int>{6, 10}));  // never the base length at a chance of 100

    seen.clear();
    // At a chance of 50 the modifier is sometimes left out, and the base length of 8 joins the
    // other two.
    for (int i = 0; i < 200; ++i) seen.insert(draws.GetLevelLength({1, 10, 8, 2, 50}));
    EXPECT_EQ(seen, (std::set<int>{6, 8, 10}));
}

TEST_F(LayerDistributionTest, APlainDrawOpensWithAFirstLayerAndMayRepeat) {
    Classic({"Layers/Open"}, {"Layers/A", "Layers/B"}, false, false);
    bool repeated = false;
    for (int seed = 0; seed < 20; ++seed) {
        // A fixed seed per round makes a failure repeatable.
        eq::Random::InitState(static_cast<std::uint32_t>(seed));
        const Layers drawn = Draw(6);
        ASSERT_EQ(drawn.size(), 6u);
        EXPECT_EQ(drawn[0], "Layers/Open");
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            EXPECT_TRUE(drawn[i] == "Layers/A" || drawn[i] == "Layers/B") << drawn[i];
            // The opening layer is not in the pool, so only the later pairs can count as a repeat:
            // four per draw, eighty over all seeds.
            repeated |= drawn[i] == drawn[i - 1];
        }
    }
    EXPECT_TRUE(repeated);
}

TEST_F(LayerDistributionTest, NoTemplateTwiceUsesEachPoolEntryOnce) {
    // A opens the level and is also in the pool, so using it once leaves just B and C for the two
    // remaining places.
    Classic({"Layers/A"}, {"Layers/A", "Layers/B", "Layers/C"}, true, true);  // the first flag wins
    std::set<Layers> orders;
    for (int seed = 0; seed < 20; ++seed) {
        eq::Random::InitState(static_cast<std::uint32_t>(seed));
        const Layers drawn = Draw(3);
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(drawn[0], "Layers/A");
        // Comparing as sets leaves the order open but demands that B and C each appear.
        EXPECT_EQ(std::set<std::string>(drawn.begin() + 1, drawn.end()),
                  (std::set<std::string>{"Layers/B", "Layers/C"}));
        orders.insert(drawn);
    }
    EXPECT_EQ(orders.size(), 2u);  // B, C and C, B both come
}

TEST_F(LayerDistributionTest, NoTemplateTwiceInARowKeepsTheLastPickOutForOnePosition) {
    Classic({"Layers/A"}, {"Layers/A", "Layers/B"}, false, true);
    // With two templates and the last one held back, a single choice remains at each position, so
    // the result needs no seed.
    EXPECT_EQ(Draw(6), (Layers{"Layers/A", "Layers/B", "Layers/A", "Layers/B", "Layers/A", "Layers/B"}));

    // Only one occurrence leaves the pool, so a template listed twice can still come twice in a row;
    // a first layer outside the pool joins it from the third position on.
    Classic({"Layers/Open"}, {"Layers/A", "Layers/A", "Layers/B"}, false, true);
    bool aTwiceInARow = false, openAgain = false;
    for (int seed = 0; seed < 40; ++seed) {
        eq::Random::InitState(static_cast<std::uint32_t>(seed));
        const Layers drawn = Draw(8);
        ASSERT_EQ(drawn.size(), 8u);
        // The opening layer was never taken from the pool. It is put in only when the second pick
        // is held back, so the third position is the first that can draw it again.
        EXPECT_NE(drawn[1], "Layers/Open");
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            aTwiceInARow |= drawn[i] == "Layers/A" && drawn[i - 1] == "Layers/A";
            openAgain |= drawn[i] == "Layers/Open";
            // B is listed once, so holding back one occurrence removes it entirely. A is listed
            // twice and still has one entry left.
            EXPECT_FALSE(drawn[i] == "Layers/B" && drawn[i - 1] == "Layers/B");
        }
    }
    EXPECT_TRUE(aTwiceInARow);
    EXPECT_TRUE(openAgain);
}

TEST_F(LayerDistributionTest, DrawsThatRunOutOfTemplatesShortenTheLevelAndSaySo) {
    struct Case {
        const char* name;
        Layers first, layers;
        bool noSame, noSameInARow;
        int length;
        // The number of layers expected before the draw gives up. In the third row A opens, B
        // follows and nothing unused remains, so 2 of the 4 are drawn.
        std::size_t drawn;
    };
    const Case cases[] = {
        {"no first layers", {}, {"Layers/A"}, false, false, 3, 0},
        {"an empty pool", {"Layers/A"}, {}, false, false, 3, 1},
        {"no template twice with too small a pool",
         {"Layers/A"},
         {"Layers/A", "Layers/B"},
         true,
         false,
         4,
         2},
        {"no template twice in a row with one template", {"Layers/A"}, {"Layers/A"}, false, true, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Classic(c.first, c.layers, c.noSame, c.noSameInARow);
        eq::test::LogCapture log;
        EXPECT_EQ(Draw(c.length).size(), c.drawn);
        // The reported level length follows what was drawn and not what was asked for, so code
        // that relies on it does not expect layers that are missing.
        EXPECT_EQ(distribution.levelLength(), static_cast<int>(c.drawn));
        EXPECT_TRUE(log.Contains("nothing left to draw"));
    }
}

TEST_F(LayerDistributionTest, ANegativeLengthGivesNoOrdinaryLayersWithALog) {
    Classic({"Layers/A"}, {"Layers/A"}, false, false);
    eq::test::LogCapture log;
    // Not even the opening layer is drawn: the length counts as zero from the start.
    EXPECT_TRUE(Draw(-2).empty());
    EXPECT_EQ(distribution.levelLength(), 0);
    EXPECT_TRUE(log.Contains("negative length -2"));
}

TEST_F(LayerDistributionTest, CustomLevelsAndPatternsChooseHandMadeLevels) {
    LevelDesign design = Design(5, 3, 1);
    design.useNewRangeSettings = true;
    // Each record has its display number, a name and its layers. The layer lists all differ, so
    // the result tells which record was chosen.
    design.customLevels = {{4, "four", {"Layers/A"}},
                           {5, "five", {"Layers/B", "Layers/B"}},
                           {7, "seven", {"Layers/C", "Layers/C", "Layers/C"}},
                           {12, "twelve", {"Layers/D"}}};
    design.rangeSettings.resize(2);
    design.rangeSettings[0].endLevel = 10;
    // Display level 4 below gets Layers/A and not custom level 5 from this pattern, so a custom
    // level's own number comes before any pattern.
    design.rangeSettings[0].newRangeSettings.endlessLevelPattern = {"5"};
    design.rangeSettings[1].startLevel = 11;
    design.rangeSettings[1].endLevel = 30;
    // The entries are the numbers of custom levels, written as text. The position is the distance
    // from the start level modulo the pattern length: level 13 gives (13 - 11) mod 3 = 2, which is
    // "5".
    design.rangeSettings[1].newRangeSettings.endlessLevelPattern = {"4", "7", "5"};
    InstallCohort(design);

    struct Case {
        int display;
        Layers layers;
    };
    const Case cases[] = {
        {11, {"Layers/A"}},                          // (11 - 11) mod 3 = 0: custom level 4
        {12, {"Layers/D"}},                          // custom level 12 itself beats the pattern's 7
        {13, {"Layers/B", "Layers/B"}},              // custom level 5
        {14, {"Layers/A"}},                          // the pattern starts over
        {31, {"Layers/C", "Layers/C", "Layers/C"}},  // past every range: the last pattern, (31 - 0) mod 3 = 1
        {4, {"Layers/A"}},                           // a custom level's own number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("display level " + std::to_string(c.display));
        EXPECT_EQ(LengthOf(c.display), static_cast<int>(c.layers.size()));
        EXPECT_EQ(distribution.layerDist(), c.layers);
    }
}

TEST_F(LayerDistributionTest, BrokenPatternsFallBackToTheFirstCustomLevel) {
    LevelDesign design = Design(5, 3, 1);
    design.useNewRangeSettings = true;
    // The numbers 100 and 101 lie beyond the levels asked for, so no level matches by its own
    // number. The first record has two layers and the second one, so the length alone shows which
    // was used.
    design.customLevels = {{100, "first", {"Layers/A", "Layers/B"}}, {101, "second", {"Layers/C"}}};
    design.rangeSettings.resize(2);
    design.rangeSettings[0].startLevel = 1;
    design.rangeSettings[0].endLevel = 10;
    design.rangeSettings[0].newRangeSettings.endlessLevelPattern = {"101", "x1"};
    design.rangeSettings[1].startLevel = 11;
    design.rangeSettings[1].endLevel = 20;
    InstallCohort(design);

    eq::test::LogCapture log;
    // Level 1 takes entry (1 - 1) mod 2 = 0, which names 101. Level 2 takes the unreadable entry
    // and falls back to the first record with its two layers.
    EXPECT_EQ(LengthOf(1), 1);  // entry "101"
    EXPECT_EQ(LengthOf(2), 2);  // entry "x1"
    EXPECT_TRUE(log.Contains("pattern entry \"x1\" is not a number"));
    // Level 15 lies in the second range, whose pattern was left empty.
    EXPECT_EQ(LengthOf(15), 2);  // empty pattern
    EXPECT_TRUE(log.Contains("empty level pattern"));

    // The levels are removed from the installed cohort, because the local design is no longer the
    // one in use. With no record to fall back on, the level has no ordinary layers.
    DesignData::LoadedCohort()->levelDesign->customLevels.clear();
    EXPECT_EQ(LengthOf(1), 0);
    EXPECT_TRUE(log.Contains("need custom levels"));
}

TEST_F(LayerDistributionTest, WorldLengthAddsTheTemplateLengths) {
    // B is written again with a length of 4.5, while A keeps the 10 it got in SetUp: 10 + 4.5 + 10
    // = 24.5.
    WriteLayer({"B", 4.5f});
    LevelDesign design = Design(0, 3, 1);
    design.customLevels = {{3, "", {"Layers/A", "Layers/B", "Layers/A"}}};
    InstallCohort(design);
    // Only the call's effect on WorldLength matters here, so the returned count is ignored.
    LengthOf(3);
    EXPECT_FLOAT_EQ(distribution.WorldLength, 24.5f);
}

TEST_F(LayerDistributionTest, TheLevelPathJoinsTheTemplatePathsEndToEnd) {
    const glm::vec3 forward{0, 0, 1};
    WriteLayer({"S", 10, LayerCornerType::None, {{{0, 0, 0}, forward}, {{0, 0, 10}, forward}}});
    // The path ends at x = 1, but that node is dropped in favour of the next template's first one,
    // so the level path stays at x = 0 there.
    WriteLayer({"A", 20, LayerCornerType::None, {{{0, 0, 0}, forward}, {{1, 0, 20}, forward}}});
    // B has its own end point, which moves what follows by 3 in x and 5 in z: from (0, 0, 30) to
    // (3, 0, 35). The last node of its path, at height 2, does not count.
    WriteLayer({"B",
                5,
                LayerCornerType::None,
                {{{0, 0, 0}, forward}, {{0, 2, 5}, forward}},
                true,
                glm::vec3(3, 0, 5)});
    // The finish is the last template, so both of its nodes are kept: it starts at (3, 0, 35) and
    // ends 8 further on, at z = 43.
    WriteLayer({"F", 8, LayerCornerType::None, {{{0, 0, 0}, forward}, {{0, 0, 8}, {0, 0, 2}}}});
    LevelDesign design = Design(0, 3, 1);
    design.customLevels = {{1, "", {"Layers/A", "Layers/B"}}};
    InstallCohort(design);
    LengthOf(1);

    eq::Spline path;
    path.AddNode({{9, 9, 9}, {}});  // cleared first
    // The start and finish layers are passed in, because the distribution holds only the ordinary
    // layers between them.
    distribution.CreateLevelPath("Layers/S", "Layers/F", path);
    // s0, a0, b0, f0, f1, each moved by the end points of the templates before it; handles move along.
    const std::vector<glm::vec3> expected{{0, 0, 0}, {0, 0, 10}, {0, 0, 30}, {3, 0, 35}, {3, 0, 43}};
    ASSERT_EQ(path.NodeCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < path.NodeCount(); ++i) {
        EXPECT_EQ(path.Node(i).position, expected[static_cast<std::size_t>(i)]) << "node " << i;
        // The expected directions are the templates' own values with no offset added; only the
        // last node has a longer one.
        EXPECT_EQ(path.Node(i).direction, i == 4 ? glm::vec3(0, 0, 2) : forward) << "node " << i;
    }
}

}  // namespace
