/*
 * Runs level loading and streaming in a scene, with layer templates written as files and a bare
 * transform in place of the character. A test installs a cohort, lets the manager load the level,
 * starts it, then moves the character from half point to half point and compares the live layers.
 * Loading builds the start and the layers in front, streaming begins with StartLevel, and placing
 * the finish ends it. Other tests cover corners, reuse of layers, boss levels, reloads, broken
 * templates and the joined spline path.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "LevelTestSupport.h"
#include "core/ActionsController.h"
#include "level/Layer.h"
#include "level/LayerPool.h"
#include "level/Level.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "level/SplinePath.h"

namespace {

using level_test::LayerFixture;
using level_test::LevelFixture;

// Compares each component within a small tolerance, since positions behind turned layers carry
// rounding errors.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// A level manager in the scene, levels of numbered ordinary layers L0, L1, ... in a custom level, and
// a stand-in for the character whose ground check reports the layer under it.
class LevelTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        WriteLayers({"S", "F", "BS", "BF"});
        manager = context.scene.CreateGameObject("Game")->AddComponent<LevelManager>();
        character = context.scene.CreateGameObject("Character")->transform();
    }

    // A level of `length` ordinary layers named L0, L1, ... in order.
    void InstallNumberedLevel(int length, int front, int back) {
        // The custom level has display number 1 and so serves level index 0. A length of 0 gives
        // it an empty list, a level with no ordinary layers.
        LevelDesign design = Design(length, front, back);
        CustomLevel custom{1, "numbered", {}};
        for (int i = 0; i < length; ++i) {
            WriteLayer({"L" + std::to_string(i)});
            custom.layers.push_back("Layers/L" + std::to_string(i));
        }
        design.customLevels = {custom};
        // Other level numbers draw the first layer over and over.
        design.rangeSettings[0].settings.firstLayers = {"Layers/L0"};
        design.rangeSettings[0].settings.layers = {"Layers/L0"};
        InstallCohort(design);
    }

    // Asks the manager each time, so it follows a new load. There has to be a loaded level.
    Level& level() const { return *manager->level(); }
    // Names in track order, the start first, which lets the tests compare what is live with a
    // plain list.
    std::vector<std::string> LiveNames() const {
        std::vector<std::string> names;
        for (const auto& layer : level().instLayers) names.push_back(layer->gameObject()->name());
        return names;
    }
    // Returns the first live layer of that name, or null. On a track that repeats a template this
    // is the one nearest the start.
    Layer* Live(const std::string& name) const {
        for (const auto& layer : level().instLayers)
            if (layer->gameObject()->name() == name) return layer.get();
        return nullptr;
    }
    // The character reaches the half point of that layer, then the level takes its frame's look.
    void PassHalfPoint(const std::string& name) {
        Layer* layer = Live(name);
        // Ends only this helper, not the test that called it.
        ASSERT_NE(layer, nullptr) << name << " is not live";
        // The touch comes first because it tells the level which layer the character is on; the
        // position then puts the character at that layer's half point. The check is called
        // directly, so no frame runs and nothing else moves in between.
        layer->OnTouchedByGroundCheck(character);
        character->SetPosition({0, 0, layer->HalfPoint()});
        level().CheckCreateNextLayer();
    }

    LevelManager* manager = nullptr;
    eq::Transform* character = nullptr;
};

TEST_F(LevelTest, ALevelWithoutOrdinaryLayersIsTheStartAndTheFinishBehindIt) {
    InstallNumberedLevel(0, 3, 1);
    int loads = 0;
    // The handler refers to a local counter, so it is removed again right after the load.
    ActionsController::Instance()->gameStateEvents().onLevelLoad.Add(this, 0, [&] { ++loads; });
    manager->LoadLevel(false);
    ActionsController::Instance()->gameStateEvents().onLevelLoad.Remove(this, 0);

    EXPECT_EQ(loads, 1);
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"S", "F"}));
    ASSERT_NE(manager->FinishLayer(), nullptr);
    EXPECT_EQ(manager->FinishLayer(), level().instLayers[1].get());
    // Every template here is 10 long unless it says otherwise, so the finish begins at z 10 and
    // the world length is 20.
    EXPECT_TRUE(Near(manager->FinishLayer()->transform()->position(), {0, 0, 10}));
    EXPECT_TRUE(level().instLayers[0]->isStartOrFinishLayer);
    EXPECT_EQ(level().instLayers[1]->layerCreationType, LayerCreationType::Finish);
    EXPECT_FLOAT_EQ(manager->WorldLength(), 20);
    EXPECT_EQ(manager->LevelTransform(), level().transform());
    EXPECT_EQ(level().gameObject()->name(), "Level");

    manager->StartLevel();
    // The level is complete once it is loaded, so passing the start adds no layer.
    PassHalfPoint("S");
    EXPECT_EQ(LiveNames().size(), 2u);
}

TEST_F(LevelTest, StreamingKeepsTheFrontAndBackNumbersOfLayersAroundTheCharacter) {
    InstallNumberedLevel(10, 3, 1);
    manager->LoadLevel(false);
    // The front number counts the layers after the start: S and three more.
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"S", "L0", "L1", "L2"}));
    // Start, ten layers and finish make 12 times 10. The world length includes the layers that are
    // not built yet.
    EXPECT_FLOAT_EQ(manager->WorldLength(), 120);

    // Before the start, nothing streams.
    Live("L0")->OnTouchedByGroundCheck(character);
    character->SetPosition({0, 0, 1000});
    // Not even a character far past the half point of L0 brings in a layer while the level has not
    // started.
    context.Frames(2);
    EXPECT_EQ(LiveNames().size(), 4u);

    manager->StartLevel();
    PassHalfPoint("S");
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"S", "L0", "L1", "L2"}));  // three ahead already
    // L0 needs L1 to L3 ahead, so L3 is added. S is the one layer kept behind, so nothing is
    // removed yet.
    PassHalfPoint("L0");
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"S", "L0", "L1", "L2", "L3"}));
    // Passing Lk leaves L(k-1) to L(k+3). At k = 6 the last of these is L9, the last ordinary
    // layer, so the loop stops there.
    for (int k = 1; k <= 6; ++k) {
        PassHalfPoint("L" + std::to_string(k));
        const std::vector<std::string> live = LiveNames();
        SCOPED_TRACE("passed L" + std::to_string(k));
        // One behind, the touched layer, three ahead.
        ASSERT_EQ(live.size(), 5u);
        EXPECT_EQ(live.front(), "L" + std::to_string(k - 1));
        EXPECT_EQ(live.back(), "L" + std::to_string(k + 3));
    }
    // All ten ordinary layers are placed, but the finish is not, so the level still counts as
    // started.
    EXPECT_EQ(level().currentLayerIndex, 10);
    EXPECT_EQ(manager->FinishLayer(), nullptr);
    EXPECT_TRUE(level().didLevelStart);

    // The next frame adds the finish wherever the character is, and streaming ends.
    context.Frames(1);
    EXPECT_EQ(LiveNames().back(), "F");
    EXPECT_FALSE(level().didLevelStart);
    // The start and ten layers lie before the finish, which puts it at 11 times 10.
    EXPECT_TRUE(Near(manager->FinishLayer()->transform()->position(), {0, 0, 110}));
    PassHalfPoint("L7");
    // L5 to L9 and the finish. While streaming, passing L7 would have dropped L5; now that it has
    // ended, everything stays.
    EXPECT_EQ(LiveNames().size(), 6u);
}

TEST_F(LevelTest, ALevelShorterThanTheFrontIsBuiltWholeAtLoad) {
    // Two layers with five wanted in front: the load places both and the finish as well, so
    // streaming has nothing left to do and S stays even after L1 is passed.
    InstallNumberedLevel(2, 5, 1);
    manager->LoadLevel(false);
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"S", "L0", "L1", "F"}));
    manager->StartLevel();
    context.Frames(1);
    PassHalfPoint("L1");
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"S", "L0", "L1", "F"}));
}

TEST_F(LevelTest, ACharacterThatSkipsLayersGetsTheMissingOnesInOneStepAndOneFinish) {
    // Two layers ahead and one behind.
    InstallNumberedLevel(5, 2, 1);
    manager->LoadLevel(false);
    manager->StartLevel();
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"S", "L0", "L1"}));
    PassHalfPoint("L1");  // straight from the start onto the second layer
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"L0", "L1", "L2", "L3"}));
    PassHalfPoint("L3");  // two more ahead: the last ordinary layer, then the finish
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"L2", "L3", "L4", "F"}));
    EXPECT_FALSE(level().didLevelStart);
    // More frames and another half point must not add a second finish or remove a layer.
    context.Frames(3);
    PassHalfPoint("L4");
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"L2", "L3", "L4", "F"}));
}

TEST_F(LevelTest, ACornerTurnsEveryLaterLayerFromTheCornersEndPoint) {
    // Six layers in front cover the five custom layers and the finish, so the load builds the
    // whole track and no streaming is needed.
    LevelDesign design = Design(0, 6, 1);
    WriteLayer({"Straight"});
    // The last argument is the corner's end point in its own space, where the next layer begins: 5
    // to the side and 5 forward.
    WriteLayer({"Right", 5, LayerCornerType::Right, {}, true, glm::vec3(5, 0, 5)});
    WriteLayer({"Left", 5, LayerCornerType::Left, {}, true, glm::vec3(-5, 0, 5)});
    design.customLevels = {
        {1, "", {"Layers/Straight", "Layers/Right", "Layers/Straight", "Layers/Left", "Layers/Straight"}}};
    InstallCohort(design);
    manager->LoadLevel(false);

    struct Expected {
        const char* name;
        glm::vec3 position;
        float yaw;
    };
    // Right stands at z 20 and ends at (5, 0, 25), where the next layer starts, turned by 90
    // degrees. That one is 10 long along +x, so Left stands at (15, 0, 25). Turned by 90 degrees,
    // Left's end point (-5, 0, 5) becomes (5, 0, 5), which leads to (20, 0, 30) and back to a yaw
    // of 0.
    const Expected expected[] = {
        {"S", {0, 0, 0}, 0},          {"Straight", {0, 0, 10}, 0},
        {"Right", {0, 0, 20}, 0},      // the corner keeps the rotation so far
        {"Straight", {5, 0, 25}, 90},  // from its end point on, the track runs along +x
        {"Left", {15, 0, 25}, 90},    {"Straight", {20, 0, 30}, 0},
        {"F", {20, 0, 40}, 0},
    };
    ASSERT_EQ(level().instLayers.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const eq::Transform* t = level().instLayers[i]->transform();
        SCOPED_TRACE("layer " + std::to_string(i));
        EXPECT_EQ(t->gameObject()->name(), expected[i].name);
        EXPECT_TRUE(Near(t->position(), expected[i].position));
        // Brings the yaw into the range around 0: 360 becomes 0 and 359.999 becomes -0.001, so
        // rounding just below a full turn does not fail the check.
        EXPECT_NEAR(std::fmod(t->eulerAngles().y + 180, 360) - 180, expected[i].yaw, 1e-3f);
    }
    // The right and the left turn cancel out.
    EXPECT_FLOAT_EQ(level().currentRotation.y, 0);
    // A quarter turn leaves a layer's length as it is.
    EXPECT_FLOAT_EQ(level().instLayers[3]->Length(), 10);
}

// Layers that fall behind go back to the level's pool, switched off and off the level, and the next
// turn of their template takes one of them back at its new place: a level of A and B in turns, one
// ahead and none behind, runs on two of each made at load and builds nothing while it streams.
TEST_F(LevelTest, LayersThatFallBehindComeBackForTheNextTurnOfTheirTemplate) {
    LevelDesign design = Design(0, 1, 0);
    WriteLayers({"A", "B"});
    design.customLevels = {{1, "", {"Layers/A", "Layers/B", "Layers/A", "Layers/B", "Layers/A", "Layers/B"}}};
    InstallCohort(design);
    manager->LoadLevel(false);
    manager->StartLevel();
    const std::vector<std::string> track = {"S", "A", "B", "A", "B", "A", "B", "F"};
    // Collects the distinct layer objects seen ahead of the character. A layer that comes back
    // from the pool is the same object and does not make the set grow.
    std::set<Layer*> made;
    Layer* touched = level().instLayers.front().get();
    for (std::size_t i = 1; i < track.size(); ++i) {
        SCOPED_TRACE("layer " + std::to_string(i) + ", " + track[i]);
        // Looks the layer up again on every pass, since streaming changes the list and its
        // iterators do not outlast that.
        const auto at =
            std::find(level().instLayers.begin(), level().instLayers.end(), eq::Ref<Layer>(touched));
        // Needs both the touched layer and one after it to be live, as the next line reads the one
        // ahead.
        ASSERT_TRUE(at != level().instLayers.end() && at + 1 != level().instLayers.end());
        Layer* ahead = (at + 1)->get();
        EXPECT_EQ(ahead->gameObject()->name(), track[i]);
        EXPECT_TRUE(Near(ahead->transform()->position(), {0, 0, 10.0f * static_cast<float>(i)}));
        EXPECT_TRUE(ahead->gameObject()->activeInHierarchy());
        made.insert(ahead);
        ahead->OnTouchedByGroundCheck(character);
        character->SetPosition({0, 0, ahead->HalfPoint()});
        level().CheckCreateNextLayer();
        // Runs the level's own update too, which places the finish once the last ordinary layer is
        // on the track.
        context.Frames(1);
        touched = ahead;
        // Every layer seen so far that is no longer live has to be switched off and detached from
        // the level.
        for (Layer* layer : made) {
            if (std::find(level().instLayers.begin(), level().instLayers.end(), eq::Ref<Layer>(layer)) !=
                level().instLayers.end())
                continue;
            EXPECT_FALSE(layer->gameObject()->activeInHierarchy()) << "kept, switched off";
            EXPECT_FALSE(layer->transform()->IsChildOf(level().transform())) << "and off the level";
        }
    }
    // The start is not counted, as the loop begins at 1. Six ordinary places are served by four
    // objects.
    EXPECT_EQ(made.size(), 5u) << "two As, two Bs and the finish";
    // Streaming took all its layers from those made at load.
    EXPECT_EQ(level().layerPool().builtInPlay(), 0);
}

// How many of each template the track holds at once: the most in any stretch of `window` layers.
TEST(LayerPoolTest, WarmCountsAreTheMostOfATemplateInAnyStretchOfTheTrack) {
    struct Case {
        const char* name;
        std::vector<std::string> track;
        int window;
        std::vector<std::pair<std::string, int>> counts;
    };
    // For "turns" the stretches of three are S A B, A B A, B A A and A A F: at most two As and one
    // B. Counts come in the order in which templates first appear, a window longer than the track
    // takes in all of it, and a window of 0 still gives one of each.
    const Case cases[] = {
        {"turns", {"S", "A", "B", "A", "A", "F"}, 3, {{"S", 1}, {"A", 2}, {"B", 1}, {"F", 1}}},
        {"a stretch of one", {"S", "A", "A", "F"}, 1, {{"S", 1}, {"A", 1}, {"F", 1}}},
        {"longer than the track", {"S", "A", "B", "A", "F"}, 9, {{"S", 1}, {"A", 2}, {"B", 1}, {"F", 1}}},
        {"all alike", {"A", "A", "A", "A"}, 3, {{"A", 3}}},
        {"no window", {"S", "A", "A"}, 0, {{"S", 1}, {"A", 1}}},
        {"no track", {}, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayerPool::WarmCounts(c.track, c.window), c.counts);
    }
}

TEST_F(LevelTest, BossLevelsComeAtThePaceAndUseTheBossStartAndFinish) {
    InstallNumberedLevel(1, 5, 1);
    // A reference to the installed cohort, so the changes in the loop are what the next load
    // reads.
    CohortDesign& cohort = *DesignData::LoadedCohort();
    struct Case {
        bool enabled;
        int pace;
        int levelIndex;
        bool boss;
    };
    // With a pace of 5, indexes 4 and 9 are display numbers 5 and 10 and so boss levels; index 5
    // is number 6 and is not. With a pace of 1 the very first level is still an ordinary one. A
    // pace of 0 means no boss levels and must not end in a division by zero.
    const Case cases[] = {{true, 5, 4, true}, {true, 5, 9, true},  {true, 5, 5, false}, {true, 1, 0, false},
                          {true, 1, 1, true}, {true, 0, 4, false}, {false, 5, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pace " + std::to_string(c.pace) + ", level index " + std::to_string(c.levelIndex));
        cohort.core.enableBossLevel = c.enabled;
        cohort.core.bossLevelPace = c.pace;
        // The saved index decides which level the next load takes.
        SavedData::Instance()->SetCurrentLevelIndex(c.levelIndex);
        manager->LoadLevel(false);
        EXPECT_EQ(manager->loadedLevelInfo->isBossLevel, c.boss);
        EXPECT_EQ(manager->loadedLevelInfo->displayIndex(), c.levelIndex + 1);
        EXPECT_EQ(LiveNames().front(), c.boss ? "BS" : "S");
        // One ordinary layer with five in front is built whole at load, so the last live layer is
        // the finish.
        EXPECT_EQ(LiveNames().back(), c.boss ? "BF" : "F");
    }
}

TEST_F(LevelTest, EveryLoadDrawsItsStartAnewFromTheWholeList) {
    InstallNumberedLevel(1, 5, 1);
    WriteLayers({"S2", "S3"});
    DesignData::LoadedCohort()->levelDesign->startLayer = {"Layers/S", "Layers/S2", "Layers/S3"};
    std::set<std::string> starts;
    // If the draw is even, the chance that 30 loads miss one of the three starts is about 3 times
    // (2/3) to the power of 30, less than one in 50,000. A start drawn once and then kept would
    // fail.
    for (int i = 0; i < 30; ++i) {
        manager->LoadLevel(false);
        starts.insert(LiveNames().front());
    }
    EXPECT_EQ(starts, (std::set<std::string>{"S", "S2", "S3"}));
}

TEST_F(LevelTest, ALoadedLevelStreamsByItsPlanWhenTheCohortGoes) {
    InstallNumberedLevel(6, 2, 1);
    manager->LoadLevel(false);
    manager->StartLevel();
    // Drops the cohort in the middle of the level. The next layers have to come from the plan the
    // level took at load.
    DesignData::CohortSettings().loadedCohort.reset();
    PassHalfPoint("L0");
    PassHalfPoint("L1");
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"L0", "L1", "L2", "L3"}));
}

TEST_F(LevelTest, TheRecordFollowsTheSavedLevelAndTheWinAdvancesIt) {
    InstallNumberedLevel(1, 5, 1);
    CohortDesign& cohort = *DesignData::LoadedCohort();
    // Index 3 is display number 4, the first level of the second speed record, so the speed has to
    // be 9.
    cohort.levelDesign->speedSettings = {{1, 3, 7, 1, {}}, {4, 1000, 9, 1, {}}};
    SavedData::Instance()->SetCurrentLevelIndex(3);
    manager->LoadLevel(false);
    // Shares ownership of the record, so it can still be read whatever the manager does next.
    const std::shared_ptr<LevelLoadedInfo> info = manager->loadedLevelInfo;
    EXPECT_EQ(info->levelIndex, 3);
    ASSERT_TRUE(info->speedSettings && info->rangeSetting);
    EXPECT_FLOAT_EQ(info->speedSettings->levelSpeed, 9);
    EXPECT_EQ(info->rangeSetting->firstLayers, cohort.levelDesign->rangeSettings[0].settings.firstLayers);
    EXPECT_EQ(info->deathLayerName(), "");

    manager->OnLevelWin();
    EXPECT_EQ(SavedData::Instance()->CurrentLevelIndex(), 4);
    EXPECT_EQ(info->levelIndex, 3);  // the loaded level keeps its number

    // The pattern ranges leave the range record empty.
    cohort.levelDesign->useNewRangeSettings = true;
    eq::test::LogCapture quiet;  // the design has no pattern
    manager->LoadLevel(false);
    EXPECT_FALSE(manager->loadedLevelInfo->rangeSetting);
}

TEST_F(LevelTest, ANewLoadReplacesTheLevelWithAllItsLayers) {
    InstallNumberedLevel(3, 5, 1);
    manager->LoadLevel(false);
    // A Ref turns false once its object is gone, so these two show that the old level and its
    // layers were really destroyed.
    const eq::Ref<Level> first = manager->level();
    const eq::Ref<Layer> firstStart = level().instLayers[0];
    manager->LoadLevel(false);
    // The old objects are looked at only after a frame has run.
    context.Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(firstStart);
    EXPECT_EQ(LiveNames().size(), 5u);
}

TEST_F(LevelTest, BrokenTemplatesAreLeftOutAndTheLevelStillLoads) {
    LevelDesign design = Design(0, 6, 1);
    WriteLayer({"A"});
    WriteLayer({"NoLayer", 10, LayerCornerType::None, {}, false});
    // The two broken names stand between two good ones, which shows that they leave no gap: the
    // second A begins at z 10, right behind the first.
    design.customLevels = {{1, "", {"Layers/A", "Layers/NoLayer", "Layers/Missing", "Layers/A"}}};
    // With no start named, the first ordinary layer takes the origin.
    design.startLayer.clear();
    InstallCohort(design);
    eq::test::LogCapture log;
    manager->LoadLevel(false);
    EXPECT_EQ(LiveNames(), (std::vector<std::string>{"A", "A", "F"}));
    EXPECT_TRUE(Near(level().instLayers[0]->transform()->position(), {0, 0, 0}));
    EXPECT_TRUE(Near(level().instLayers[1]->transform()->position(), {0, 0, 10}));
    EXPECT_TRUE(log.Contains("names no Start layer"));
    EXPECT_TRUE(log.Contains("\"Layers/NoLayer\" does not build a layer"));
    EXPECT_TRUE(log.Contains("Layers/Missing"));
    context.Frames(1);
    EXPECT_EQ(level().transform()->childCount(), 3);  // the built part without a Layer is gone
}

TEST_F(LevelTest, TheSplinePathGivesTheLevelItsPath) {
    const glm::vec3 forward{0, 0, 1};
    // Each template has a path of two nodes, from its beginning to its end at z 10, both pointing
    // forward.
    for (const char* name : {"S", "F", "A"})
        WriteLayer({name, 10, LayerCornerType::None, {{{0, 0, 0}, forward}, {{0, 0, 10}, forward}}});
    LevelDesign design = Design(0, 5, 1);
    design.customLevels = {{1, "", {"Layers/A", "Layers/A"}}};
    CohortDesign& cohort = InstallCohort(design);
    // Has to be set before the load, because the level takes its plan from the cohort at that
    // point.
    cohort.mechanics.movementInfo.useSplinePath = true;
    manager->LoadLevel(false);

    const SplinePath* path = manager->loadedLevelInfo->levelSpline.get();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->gameObject(), level().gameObject());
    // Four layers bring two nodes each, and where two layers meet they share one: 8 - 3 = 5. The
    // last node is at the end of the finish, at z 40.
    ASSERT_EQ(path->spline.NodeCount(), 5);
    EXPECT_EQ(path->spline.Node(4).position, glm::vec3(0, 0, 40));
    EXPECT_NEAR(path->spline.Length(), 40, 1e-3f);
}

}  // namespace
