#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/GameManager.h"
#include "level/Layer.h"
#include "level/Level.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "player/Character.h"
#include "player/CharacterForwardBase.h"
#include "player/PlayerController.h"
#include "pole/PoleVisualBase.h"
#include "scenario/GameRun.h"

namespace {

constexpr const char* kFinger = " 270 700\n";
// Touches do nothing on a floor; every layer's entry floor ends 3 m in.
constexpr float kEntryFloorEnd = 3.2f;
// The finger goes down this long before the release: a full bend at player level 1 takes 0.25 s.
constexpr float kLead = 0.35f;

// Where a player who reads the track lets go of a full bend, in metres from the layer's start along its
// own axis. The rails stop at a break a little after these points; a pillar stands about 2.2 m beyond.
const std::map<std::string, std::vector<float>> kReleases = {
    {"Gap", {7.5f}},
    {"GapWide", {7.5f}},
    {"GapDouble", {7.5f, 19.5f}},
    {"GapCoins", {8.0f}},
    {"NarrowGap", {8.5f}},
    {"RailsGiveWay", {9.0f}},
    {"CutterGap", {11.5f}},
    {"LavaLeft", {6.5f}},
    {"LavaRight", {6.5f}},
    {"LavaBoth", {6.5f}},
    {"LavaGap", {13.0f}},
    {"PathObstacle", {7.8f}},
    {"PathObstacleDouble", {7.8f, 19.8f}},
    {"ObstacleGap", {7.5f, 19.8f}},
    {"BossGap", {9.0f}},
    {"BossGauntlet", {8.8f, 21.5f}},
};

Character* Runner() {
    const PlayerController* controller = PlayerController::Instance();
    return controller ? dynamic_cast<Character*>(controller->character.get()) : nullptr;
}

// Plays the release points of kReleases, pressing kLead seconds of running before each (never on the
// entry floor) and lifting the finger at the point.
class ScriptedPlayer {
public:
    void Step(GameRun& run) {
        Character* runner = Runner();
        const PlayerController* controller = PlayerController::Instance();
        if (!runner || controller->state != PlayerState::Playing || run.frame() < busyUntil_) return;
        const float speed = std::max(controller->chForwardMovement->CharacterSpeed, 1.0f);
        const glm::vec3 at = runner->transform()->position();
        for (const eq::Ref<Layer>& layer : LevelManager::Instance()->level()->instLayers) {
            const auto releases = kReleases.find(layer->gameObject()->name());
            if (releases == kReleases.end()) continue;
            const glm::vec3 local = layer->transform()->InverseTransformPoint(at);
            if (local.z < 0 || local.z > layer->Length() || std::abs(local.x) > 3) continue;
            for (std::size_t i = 0; i < releases->second.size(); ++i) {
                const std::pair<eq::InstanceId, std::size_t> key{layer->GetInstanceID(), i};
                if (done_.count(key)) continue;
                const float release = releases->second[i];
                if (local.z < std::max(release - kLead * speed, kEntryFloorEnd)) return;
                const int hold = std::max(1, static_cast<int>(std::lround((release - local.z) / speed * 60)));
                run.Play(std::string("0 down") + kFinger + std::to_string(hold) + " up" + kFinger);
                done_.insert(key);
                busyUntil_ = run.frame() + hold + 2;
                return;
            }
        }
    }

private:
    std::set<std::pair<eq::InstanceId, std::size_t>> done_;
    int busyUntil_ = 0;
};

struct Outcome {
    int wins = 0;
    int deaths = 0;
    std::string layerOfDeath;
};

// Counts the wins and deaths of one level from its start; a death notes the layer under the character.
class Referee {
public:
    Referee() {
        GameStateEvents& events = ActionsController::Instance()->gameStateEvents();
        events.onLevelWin.Add(this, 0, [this] { ++outcome.wins; });
        events.onLevelDie.Add(this, 1, [this] {
            ++outcome.deaths;
            if (const Character* runner = Runner())
                if (const Layer* layer = runner->TouchingLayer())
                    outcome.layerOfDeath = layer->gameObject()->name();
        });
    }
    ~Referee() {
        GameStateEvents& events = ActionsController::Instance()->gameStateEvents();
        events.onLevelWin.Remove(this, 0);
        events.onLevelDie.Remove(this, 1);
    }
    Referee(const Referee&) = delete;
    Referee& operator=(const Referee&) = delete;

    Outcome outcome;
};

// Starts the loaded level with a tap on the main page and runs it to its end, with or without a player.
Outcome PlayToTheEnd(GameRun& run, bool withPlayer, int seconds = 60) {
    Referee referee;
    ScriptedPlayer player;
    run.Play(std::string("1 down") + kFinger + "2 up" + kFinger);
    run.Frames(4);
    for (int frame = 0; frame < seconds * 60; ++frame) {
        if (withPlayer) player.Step(run);
        run.Frames(1);
        if (PlayerController::Instance()->state == PlayerState::AfterPlaying) break;
    }
    return referee.outcome;
}

// Level 1 becomes the layers given, at the speed given, reloaded as the debug panel does.
void LoadLayers(GameRun& run, std::vector<std::string> layers, float speed) {
    CohortDesign* cohort = DesignData::LoadedCohort();
    ASSERT_TRUE(cohort && cohort->levelDesign);
    cohort->levelDesign->customLevels = {CustomLevel{.levelIndex = 1, .layers = std::move(layers)}};
    for (SpeedSettings& settings : cohort->levelDesign->speedSettings) settings.levelSpeed = speed;
    GameManager::Instance()->LoadLevel();
    run.Frames(1);
}

struct LayerCase {
    const char* layer;
    float speed;         // the fastest speed of the levels that use it
    bool killsUnjumped;  // a break or an obstacle ahead
};

void PrintTo(const LayerCase& c, std::ostream* out) {
    *out << c.layer << " at " << c.speed << " m/s";
}

class LayerPlay : public testing::TestWithParam<LayerCase> {};

TEST_P(LayerPlay, TheScriptedJumpsCarryTheRunnerThroughAndWithoutThemTheLayerKills) {
    const LayerCase& c = GetParam();
    const std::vector<std::string> layers{"Layers/Floor", std::string("Layers/") + c.layer, "Layers/Floor"};
    {
        const auto game = RunGame({.frames = 30});
        LoadLayers(*game, layers, c.speed);
        const Outcome played = PlayToTheEnd(*game, true);
        EXPECT_EQ(played.deaths, 0) << "died on " << played.layerOfDeath;
        EXPECT_EQ(played.wins, 1);
    }
    if (!c.killsUnjumped) return;
    const auto game = RunGame({.frames = 30});
    LoadLayers(*game, layers, c.speed);
    const Outcome idle = PlayToTheEnd(*game, false);
    EXPECT_EQ(idle.wins, 0);
    EXPECT_EQ(idle.deaths, 1);
    EXPECT_EQ(idle.layerOfDeath, c.layer) << "the fall or the hit belongs to the layer itself";
}

INSTANTIATE_TEST_SUITE_P(
    NewKinds, LayerPlay,
    testing::Values(LayerCase{"GapDouble", 11.5f, true}, LayerCase{"GapCoins", 7.5f, true},
                    LayerCase{"NarrowGap", 11.5f, true}, LayerCase{"RailsGiveWay", 9.5f, true},
                    LayerCase{"CutterGap", 11.5f, true}, LayerCase{"LavaGap", 10.5f, true},
                    LayerCase{"ObstacleGap", 11.5f, true}, LayerCase{"PathObstacleDouble", 8.5f, true},
                    LayerCase{"BossGap", 8.5f, true}, LayerCase{"BossGauntlet", 11.5f, true},
                    LayerCase{"LavaBoth", 11.5f, false}, LayerCase{"SpeedUp", 11.5f, false},
                    LayerCase{"CameraLow", 9.5f, false}),
    [](const testing::TestParamInfo<LayerCase>& param) { return std::string(param.param.layer); });

// A cut pole still spans the wide rails: the layer brings its own pick-ups.
TEST(LayersPlay, AfterACutTheWideRailsStillCarryThePole) {
    const auto game = RunGame({.frames = 30});
    LoadLayers(*game, {"Layers/Floor", "Layers/CutterBoth", "Layers/RailsWide", "Layers/Floor"}, 9.5f);
    const Outcome played = PlayToTheEnd(*game, false);
    EXPECT_EQ(played.deaths, 0) << "died on " << played.layerOfDeath;
    EXPECT_EQ(played.wins, 1);
    ASSERT_NE(Runner()->poleVisual.get(), nullptr);
    EXPECT_NEAR(Runner()->poleVisual->CurrentSize(), 3.6f + 2 * 0.2f, 1e-3f)
        << "cut to 3.6 m, then two pick-ups";
}

// Riding a lava stretch costs pole; hopping it costs little and reaches the pick-up over it.
TEST(LayersPlay, HoppingTheLavaKeepsMorePoleThanRidingIt) {
    float ridden = 0, hopped = 0, start = 0;
    for (const bool hop : {false, true}) {
        const auto game = RunGame({.frames = 30});
        start = DesignData::LoadedCohort()->protoVariables.poleStartSize;
        LoadLayers(*game, {"Layers/Floor", "Layers/LavaBoth", "Layers/Floor"}, 8.5f);
        const Outcome played = PlayToTheEnd(*game, hop);
        EXPECT_EQ(played.wins, 1);
        ASSERT_NE(Runner()->poleVisual.get(), nullptr);
        (hop ? hopped : ridden) = Runner()->poleVisual->CurrentSize();
    }
    EXPECT_LT(ridden, start + 0.2f - 0.1f) << "the burn outweighs much of the pick-up after the lava";
    EXPECT_GT(hopped, ridden + 0.25f);
}

// The turn takes a fixed time, so each corner is placed for its speeds: out of the turn, the run is near
// the next layer's centre line, where the cutters' distances and the rails' spans are meant from.
TEST(LayersPlay, ARunComesOutOfEachCornerNearTheCentreLineAtTheSpeedsItIsUsedAt) {
    const std::pair<const char*, float> cases[] = {{"CornerRight", 7.5f},
                                                   {"CornerLeft", 8.5f},
                                                   {"CornerRight", 9.5f},
                                                   {"CornerLeftFast", 10.5f},
                                                   {"CornerRightFast", 11.5f}};
    for (const auto& [corner, speed] : cases) {
        SCOPED_TRACE(std::string(corner) + " at " + std::to_string(speed) + " m/s");
        const auto game = RunGame({.frames = 30});
        LoadLayers(*game, {"Layers/Floor", std::string("Layers/") + corner, "Layers/Coins", "Layers/Floor"},
                   speed);
        game->Play(std::string("1 down") + kFinger + "2 up" + kFinger);
        float across = 99;
        for (int frame = 0; frame < 8 * 60 && across == 99; ++frame) {
            game->Frames(1);
            const Layer* on = Runner()->TouchingLayer();
            if (on && on->gameObject()->name() == "Coins")
                across = on->transform()->InverseTransformPoint(Runner()->transform()->position()).x;
        }
        EXPECT_LT(std::abs(across), 0.4f);
    }
}

// Every hand-made level of the shipped designs can be won by the scripted player: the teaching levels,
// the boss levels and the pattern levels, in every cohort that plays them.
struct HandMade {
    const char* cohort;
    int level;  // display number
};

void PrintTo(const HandMade& c, std::ostream* out) {
    *out << c.cohort << " level " << c.level;
}

class HandMadeLevel : public testing::TestWithParam<HandMade> {};

TEST_P(HandMadeLevel, CanBeWonByTheScriptedPlayer) {
    const HandMade& c = GetParam();
    const auto game = RunGame({.frames = 20, .after = {{10, [&](GameRun& run) {
                                                            GameManager::Instance()->SetCohortId(c.cohort);
                                                            run.Frames(1);
                                                        }}}});
    SavedData::Instance()->SetCurrentLevelIndex(c.level - 1);
    GameManager::Instance()->LoadLevel();
    game->Frames(1);
    ASSERT_EQ(LevelManager::Instance()->loadedLevelInfo->displayIndex(), c.level);
    EXPECT_EQ(LevelManager::Instance()->loadedLevelInfo->isBossLevel, c.level % 5 == 0);
    const Outcome played = PlayToTheEnd(*game, true, 120);
    EXPECT_EQ(played.deaths, 0) << "died on " << played.layerOfDeath;
    EXPECT_EQ(played.wins, 1);
}

std::vector<HandMade> HandMadeLevels() {
    std::vector<HandMade> levels;
    for (const char* cohort : {"Main", "SplinePath"}) {
        for (int level = 1; level <= 12; ++level) levels.push_back({cohort, level});
        for (int level = 15; level <= 50; level += 5) levels.push_back({cohort, level});
    }
    // The elastic pole where the pole's length matters: cuts, lava, spread rails and the bosses.
    for (const int level : {6, 7, 9, 10, 11, 15, 20, 25, 30, 35, 40, 45, 50})
        levels.push_back({"ElasticPole", level});
    // The pattern design's endless levels, each of its cycles reached once.
    for (const int level : {13, 14, 16, 19, 21, 22, 23, 24, 26, 31, 36, 37, 38, 39, 41, 46})
        levels.push_back({"BumperCamera", level});
    return levels;
}

INSTANTIATE_TEST_SUITE_P(Shipped, HandMadeLevel, testing::ValuesIn(HandMadeLevels()),
                         [](const testing::TestParamInfo<HandMade>& param) {
                             return std::string(param.param.cohort) + "_" + std::to_string(param.param.level);
                         });

}  // namespace
