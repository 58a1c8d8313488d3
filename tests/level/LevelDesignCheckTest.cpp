/*
 * Builds level designs in memory, breaks chosen fields and looks at the errors CheckLevelDesign
 * appends for them. The designs start from Sound, which passes as it stands, so an error can be
 * traced to the field a test changed. Check runs the design, Lines turns the errors into text, and
 * Has finds one by its pointer and a part of its message. The designs name layer templates by
 * path, so SetUp writes those files first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "level/LevelDesignCheck.h"

namespace {

using level_test::LayerFixture;
using level_test::LevelFixture;

class LevelDesignCheckTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        WriteLayers({"S", "F", "BS", "BF", "A", "B"});
        // The last argument leaves the Layer out: the file is there but is no layer template, a
        // different fault from a name without a file.
        WriteLayer({"NoLayer", 10, LayerCornerType::None, {}, false});
    }
    // The first flag of the use stands for boss levels and the second for the spline path. With
    // the default both are off, so neither the boss lists nor a SplinePath is asked for.
    std::vector<eq::AssetError> Check(const LevelDesign& design, LevelDesignUse use = {}) {
        std::vector<eq::AssetError> errors;
        CheckLevelDesign(design, use, "Settings/LevelSettings/Test", errors);
        return errors;
    }
    // "<pointer>: <message>" lines, for readable failures.
    static std::vector<std::string> Lines(const std::vector<eq::AssetError>& errors) {
        std::vector<std::string> lines;
        for (const eq::AssetError& error : errors) {
            // Check passes the file without an extension, and the errors must carry it with
            // ".json". This is an EXPECT because the ASSERT macros return without a value, which a
            // function with a result cannot do.
            EXPECT_EQ(error.file, "Settings/LevelSettings/Test.json");
            lines.push_back(error.path + ": " + error.message);
        }
        return lines;
    }
    // The ": " after the pointer makes it match as a whole: "/levelDesign/startLayer" does not
    // find a line for "/levelDesign/startLayer/0". The text may stand anywhere in the line, so a
    // part of the message is enough.
    static bool Has(const std::vector<std::string>& lines, const std::string& pointer,
                    const std::string& text) {
        for (const std::string& line : lines)
            if (line.starts_with(pointer + ": ") && line.find(text) != std::string::npos) return true;
        return false;
    }
    // Three ordinary layers, three in front and one behind. The pool holds two templates because
    // the last flag, with a first layer that is itself in the pool, needs at least two.
    static LevelDesign Sound() {
        LevelDesign design = Design(3, 3, 1);
        design.rangeSettings[0].settings.firstLayers = {"Layers/A"};
        design.rangeSettings[0].settings.layers = {"Layers/A", "Layers/B"};
        design.rangeSettings[0].settings.enableNoSameContinousLayer = true;
        return design;
    }
};

TEST_F(LevelDesignCheckTest, ASoundDesignPassesAndBossListsMatterOnlyWithBossLevels) {
    EXPECT_TRUE(Check(Sound(), {true, false}).empty());
    LevelDesign design = Sound();
    design.bossStartLayer.clear();
    // The same design without a boss start passes while boss levels are off and gives exactly one
    // error once they are on.
    EXPECT_TRUE(Check(design).empty());
    const auto lines = Lines(Check(design, {true, false}));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"/levelDesign/bossStartLayer: needs at least one layer template"}));
}

TEST_F(LevelDesignCheckTest, EveryBrokenLimitIsReportedAtItsField) {
    LevelDesign design = Sound();
    design.startLayer.clear();
    design.finishLayer = {"Layers/Missing"};
    // The custom level has one name that is no layer and one that is empty; each is reported at
    // its own index.
    design.customLevels = {{2, "", {"Layers/NoLayer", ""}}};
    // The third record has base 2 and modifier 3, so its lengths run from 2 - 3 = -1, the negative
    // value reported, to 2 + 3 = 5, the longest level its range must serve.
    design.lengthSettings = {{1, 5, 3, 0, 0}, {6, 10, -1, 0, 0}, {11, 20, 2, 3, 50}};
    design.speedSettings.clear();
    design.rangeSettings.resize(3);
    // Copied while range 0 still has its old end. The ends are set one by one below, at 5, 10 and
    // 20, to line up with the length records.
    design.rangeSettings[1] = design.rangeSettings[0];
    design.rangeSettings[1].startLevel = 6;
    design.rangeSettings[1].settings.firstLayers.clear();
    design.rangeSettings[2].startLevel = 11;
    design.rangeSettings[2].endLevel = 20;
    // No template may come twice here, and the first layer is in the pool itself, so five layers
    // need five pool entries. The pool has three, counting B at both its places.
    design.rangeSettings[2].settings = {true, false, {"Layers/A"}, {"Layers/A", "Layers/B", "Layers/B"}};
    design.rangeSettings[0].endLevel = 5;
    design.rangeSettings[1].endLevel = 10;

    const auto lines = Lines(Check(design));
    const std::pair<std::string, std::string> expected[] = {
        {"/levelDesign/startLayer", "needs at least one layer template"},
        {"/levelDesign/finishLayer/0", "\"Layers/Missing\" is not a layer template"},
        {"/levelDesign/customLevels/0/layers/0", "\"Layers/NoLayer\" is not a layer template"},
        {"/levelDesign/customLevels/0/layers/1", "an empty layer template name"},
        {"/levelDesign/speedSettings", "needs at least one entry"},
        {"/levelDesign/lengthSettings/1/baseLength", "cannot be negative"},
        {"/levelDesign/lengthSettings/2/lengthModifier", "can come out negative (-1)"},
        // Range 1 has no first layers, but its levels never have a layer; range 2 serves up to 5.
        {"/levelDesign/rangeSettings/2/settings/layers", "with no template twice, needs 5 templates, has 3"},
    };
    for (const auto& [pointer, text] : expected)
        EXPECT_TRUE(Has(lines, pointer, text)) << pointer << ": " << text;
    // Has only shows that the expected errors are there; the count shows that there are no others.
    // Their order is left open.
    EXPECT_EQ(lines.size(), std::size(expected)) << ::testing::PrintToString(lines);
}

TEST_F(LevelDesignCheckTest, RandomDrawsAreCheckedForTheLongestLevelOfTheirRange) {
    struct Case {
        const char* name;
        // The first flag forbids a template twice in a level, the second twice in a row; then come
        // the first layers and the pool for the layers after them.
        RangeSettings draw;
        int length;
        const char* pointer;  // null: no error
        const char* text;
    };
    // With no template twice and two layers, A first and B in the pool is enough, since the pool
    // has to fill only the second place. With A in both, the pool counts for both places and needs
    // two entries but has one.
    const Case cases[] = {
        {"plain draw without a pool", {false, false, {"Layers/A"}, {}}, 2, "/layers", "needs a template"},
        {"plain draw of one layer needs no pool", {false, false, {"Layers/A"}, {}}, 1, nullptr, ""},
        {"no first layers", {false, false, {}, {"Layers/A"}}, 1, "/firstLayers", "needs a template"},
        {"no template twice, first outside the pool",
         {true, false, {"Layers/A"}, {"Layers/B"}},
         2,
         nullptr,
         ""},
        {"no template twice, first inside the pool",
         {true, false, {"Layers/A"}, {"Layers/A"}},
         2,
         "/layers",
         "needs 2 templates, has 1"},
        {"no twice in a row, first inside the pool",
         {false, true, {"Layers/A"}, {"Layers/A"}},
         5,
         "/layers",
         "needs 2 templates, has 1"},
        {"no twice in a row, first outside the pool",
         {false, true, {"Layers/B"}, {"Layers/A"}},
         5,
         nullptr,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDesign design = Sound();
        design.rangeSettings[0].settings = c.draw;
        // One record covers levels 1 to 1000 with no modifier, so the case's length is also the
        // longest level of the range.
        design.lengthSettings[0] = {1, 1000, c.length, 0, 0};
        const auto lines = Lines(Check(design));
        if (!c.pointer) {
            // The message is built only when the check fails, and then the list has a first entry.
            EXPECT_TRUE(lines.empty()) << lines.front();
            continue;
        }
        // An ASSERT, because the message below reads lines[0]. A failure here ends the whole test,
        // so the cases after it do not run.
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        // The pointers in the table start below the settings of range 0 and are completed here.
        EXPECT_TRUE(Has(lines, std::string("/levelDesign/rangeSettings/0/settings") + c.pointer, c.text))
            << lines[0];
    }
}

// Values no track can hold are refused at their field, and the largest level numbers neither overflow
// nor make the check walk two billion levels.
TEST_F(LevelDesignCheckTest, ValuesOutOfRangeAreRefused) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to a plain function pointer, so each case can carry its
        // own change to a fresh design.
        void (*breakIt)(LevelDesign&);
        const char* pointer;  // null: no error
        const char* text;
    };
    const Case cases[] = {
        {"the last level number", [](LevelDesign& d) { d.lengthSettings[0].endLevel = 2147483647; }, nullptr,
         ""},
        {"the most negative modifier",
         [](LevelDesign& d) {
             // The lowest int is written as a subtraction because 2147483648 does not fit an int
             // before the minus applies. For the same reason it has no positive counterpart, so a
             // check that negates it as an int would overflow.
             d.lengthSettings[0] = {1, 2147483647, 3, -2147483647 - 1, 50};
         },
         "/levelDesign/lengthSettings/0/lengthModifier", "can come out negative"},
        {"an endless level", [](LevelDesign& d) { d.lengthSettings[0].baseLength = 2147483647; },
         "/levelDesign/lengthSettings/0/baseLength", "more than the 1000 any track can take"},
        {"a range ending before it starts", [](LevelDesign& d) { d.speedSettings[0].endLevel = 0; },
         "/levelDesign/speedSettings/0/endLevel", "ends (0) before it starts (1)"},
        {"standing still", [](LevelDesign& d) { d.speedSettings[0].levelSpeed = 0; },
         "/levelDesign/speedSettings/0/levelSpeed", "above 0 and at most 100 m/s, got 0"},
        {"running backwards", [](LevelDesign& d) { d.speedSettings[0].levelSpeed = -3; },
         "/levelDesign/speedSettings/0/levelSpeed", "got -3"},
        {"a speed of 1e30", [](LevelDesign& d) { d.speedSettings[0].levelSpeed = 1e30f; },
         "/levelDesign/speedSettings/0/levelSpeed", "got 1e+30"},
        {"an acceleration of 3e38 s", [](LevelDesign& d) { d.speedSettings[0].accTime = 3e38f; },
         "/levelDesign/speedSettings/0/accTime", "0 to 60 s"},
        {"streaming a million layers ahead", [](LevelDesign& d) { d.frontLayerNumber = 1000000; },
         "/levelDesign/frontLayerNumber", "needs 0 to 50 layers, has 1000000"},
        {"streaming layers behind, negatively", [](LevelDesign& d) { d.backLayerNumber = -1; },
         "/levelDesign/backLayerNumber", "has -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDesign design = Sound();
        c.breakIt(design);
        const auto lines = Lines(Check(design));
        if (!c.pointer) {
            EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
            continue;
        }
        // Only the named error is looked for, as a broken value may raise others too: a huge base
        // length also asks more of the pool.
        EXPECT_TRUE(Has(lines, c.pointer, c.text)) << ::testing::PrintToString(lines);
    }
}

TEST_F(LevelDesignCheckTest, PatternsNeedNumbersAndCustomLevelsAndTheSplinePathNeedsPaths) {
    LevelDesign design = Sound();
    design.useNewRangeSettings = true;
    design.rangeSettings[0].settings = {};  // not used by patterns
    // Spaces around a number are accepted and a word is not, so only index 2 is reported. That no
    // custom level exists for the numbers is reported once, at customLevels.
    design.rangeSettings[0].newRangeSettings.endlessLevelPattern = {"1", " 2 ", "two"};
    // A second range, for levels 21 to 30, with no pattern at all.
    design.rangeSettings.push_back({21, 30, {}, {}});
    auto lines = Lines(Check(design));
    EXPECT_TRUE(Has(lines, "/levelDesign/customLevels", "need at least one custom level"));
    EXPECT_TRUE(Has(lines, "/levelDesign/rangeSettings/0/newRangeSettings/endlessLevelPattern/2", "\"two\""));
    EXPECT_TRUE(
        Has(lines, "/levelDesign/rangeSettings/1/newRangeSettings/endlessLevelPattern", "at least one"));
    // Exactly three errors: the emptied settings of range 0 and the " 2 " with its spaces add
    // none.
    EXPECT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);

    // Two nodes, at z 0 and z 10 and both pointing forward, give this template a SplinePath. Only
    // the start layer uses it, so the finish must be reported and the start must not.
    WriteLayer({"Pathed", 10, LayerCornerType::None, {{{0, 0, 0}, {0, 0, 1}}, {{0, 0, 10}, {0, 0, 1}}}});
    design = Sound();
    design.startLayer = {"Layers/Pathed"};
    lines = Lines(Check(design, {false, true}));
    EXPECT_TRUE(Has(lines, "/levelDesign/finishLayer/0", "has no SplinePath"));
    EXPECT_FALSE(Has(lines, "/levelDesign/startLayer/0", "SplinePath"));
}

}  // namespace
