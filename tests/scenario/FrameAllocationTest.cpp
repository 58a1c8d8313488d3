#include <gtest/gtest.h>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/bullet/BulletMemory.h"
#include "engine/render/CountingAllocator.h"
#include "flow/GameManager.h"
#include "level/Layer.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "player/PlayerController.h"
#include "scenario/GameRun.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

namespace {

using eq::test::AllocationCounter;

// Blocks the pools of scene objects and of Bullet have taken from the heap.
long PooledHeapBlocks() {
    return eq::Object::HeapAllocations() + eq::physics::BulletMemory::HeapAllocations();
}

// Heap allocations over `frames` frames of the run, from where it stands: through operator new, and
// by the pools.
long AllocationsOver(GameRun& game, int frames) {
    const long pooled = PooledHeapBlocks();
    AllocationCounter::count = 0;
    AllocationCounter::counting = true;
    game.Frames(frames);
    AllocationCounter::counting = false;
    return AllocationCounter::count.load() + PooledHeapBlocks() - pooled;
}

// Once the main page has settled, a frame reuses what the frames before it allocated: the waiting
// starts, the UI layout, the canvases, the contacts and the end of frame.
TEST(FrameAllocationTest, SettledFramesOfTheMainPageAllocateNothing) {
    GameRun game;
    game.RunTo(60);
    EXPECT_EQ(AllocationsOver(game, 180), 0) << "on the main page";
}

// Level 1 under way: the run along the rails, a full bend, the jump over the first rail break and the
// flight reuse what earlier frames made (the pole's rebuild, the contacts, the sparks, the follow
// camera, the coins' spin). The landing's tweens are the character's and still allocate.
TEST(FrameAllocationTest, ABendAndAJumpOfALevelUnderWayAllocateNothing) {
    GameRun game({.script = "10 down 270 700\n11 up 270 700\n300 down 270 700\n322 up 270 700\n"});
    game.RunTo(290);
    EXPECT_EQ(AllocationsOver(game, 62), 0) << "from the bend to just before the landing";
}

// Every page, opened from the main page and left to settle (its opening animations and tweens run
// out), then held: a frame of a page reuses what the frames before it made.
TEST(FrameAllocationTest, SettledFramesOfEveryPageAllocateNothing) {
    struct Case {
        const char* name;
        LazyPage<MenuPage> UIManager::*page;
    };
    const Case pages[] = {
        {"main", &UIManager::mainPage},
        {"in game", &UIManager::ingamePage},
        {"game over", &UIManager::gameoverPage},
        {"level win", &UIManager::levelwinPage},
        {"collect balloons", &UIManager::collectBalloonsPage},
        {"character store", &UIManager::storePage},
        {"pole store", &UIManager::poleStorePage},
    };
    for (const Case& c : pages) {
        GameRun game;
        game.RunTo(60);
        UIManager::Open(c.page);
        game.Frames(240);
        ASSERT_EQ((UIManager::Instance()->*c.page).get(), UIManager::Instance()->currentPage.get()) << c.name;
        EXPECT_EQ(AllocationsOver(game, 120), 0) << "on the " << c.name << " page";
    }
}

// Level 1 played a second time, restarted before its finish: from just after the start (the first
// layers are in) to the finish line, the run along the rails, the pick-ups and their flying coins, two
// bends and jumps with their landings reuse what the first run made. The first run warms up what a
// session makes once: the coins' and the landings' pools, the type tables of classes first met.
TEST(FrameAllocationTest, ALevelPlayedAgainAllocatesNothingThroughItsPickUpsJumpsAndLandings) {
    GameRun game({.script = "10 down 270 700\n11 up 270 700\n300 down 270 700\n322 up 270 700\n"
                            "540 down 270 700\n562 up 270 700\n"});
    game.RunTo(650);
    ActionsController::Instance()->gameStateEvents().SendOnDebugRestart();
    game.Play(
        "60 down 270 700\n61 up 270 700\n350 down 270 700\n372 up 270 700\n"
        "590 down 270 700\n612 up 270 700\n");
    game.Frames(200);
    const PlayerController* player = PlayerController::Instance();
    ASSERT_TRUE(player && player->state == PlayerState::Playing) << "under way again";
    const int coinsBefore = player->scoring.coins();
    EXPECT_EQ(AllocationsOver(game, 500), 0) << "from frame 200 of the second run to frame 700";
    EXPECT_EQ(player->state, PlayerState::Playing) << "still running";
    EXPECT_GE(player->scoring.coins() - coinsBefore, 5) << "the coins were picked up on the way";
}

// A level of coins, a score gate and a pole pick-up, played a second time: once its last layers have
// streamed in, the pick-ups, the gate's score and their pop-ups on the page and in the world come
// from what the first run made.
TEST(FrameAllocationTest, ScoresAndPickUpsOfALevelPlayedAgainAllocateNothing) {
    GameRun game;
    const auto play = [&game] {
        CohortDesign* cohort = DesignData::LoadedCohort();
        ASSERT_TRUE(cohort && cohort->levelDesign);
        cohort->levelDesign->customLevels = {
            CustomLevel{.levelIndex = 1,
                        .layers = {"Layers/Floor", "Layers/ScoreGate", "Layers/Coins", "Layers/PolePickup",
                                   "Layers/Floor"}}};
        SavedData::Instance()->SetCurrentLevelIndex(0);
        GameManager::Instance()->LoadLevel();
        game.Play("60 down 270 700\n61 up 270 700\n");
    };
    game.RunTo(40);
    play();
    game.Frames(500);
    ActionsController::Instance()->gameStateEvents().SendOnDebugRestart();
    game.Frames(5);
    play();
    game.Frames(280);  // the last layers stream in before this
    const PlayerController* player = PlayerController::Instance();
    ASSERT_TRUE(player && player->state == PlayerState::Playing) << "under way again";
    const eq::Transform* level = LevelManager::Instance()->LevelTransform();
    const int layers = level->childCount();
    const int coins = player->scoring.coins();
    const int score = player->scoring.score();
    EXPECT_EQ(AllocationsOver(game, 320), 0) << "from frame 280 of the second run to frame 600";
    EXPECT_EQ(level->childCount(), layers) << "no layer streamed in or out on the way";
    EXPECT_GE(player->scoring.coins() - coins, 5) << "the coins were picked up";
    EXPECT_GT(player->scoring.score(), score) << "the gate scored";
}

// A level of coins, gates, pick-ups, camera and speed triggers and a corner, some of them twice, played
// the first time: its layers were made ready when it loaded, so each frame in which a layer streams in
// puts a kept one back on the track and allocates nothing, the finish's included.
TEST(FrameAllocationTest, FramesInWhichALayerStreamsInAllocateNothing) {
    GameRun game;
    game.RunTo(40);
    CohortDesign* cohort = DesignData::LoadedCohort();
    ASSERT_TRUE(cohort && cohort->levelDesign);
    cohort->levelDesign->customLevels = {CustomLevel{
        .levelIndex = 1,
        .layers = {"Layers/Floor", "Layers/Coins", "Layers/ScoreGate", "Layers/PolePickup", "Layers/LevelUp",
                   "Layers/CameraHigh", "Layers/CoinArc", "Layers/CameraLow", "Layers/SpeedUp",
                   "Layers/CornerRight", "Layers/Coins", "Layers/PolePickup", "Layers/Coins"}}};
    SavedData::Instance()->SetCurrentLevelIndex(0);
    GameManager::Instance()->LoadLevel();
    game.Play("10 down 270 700\n11 up 270 700\n");
    const Level* level = LevelManager::Instance()->LevelTransform()->gameObject()->GetComponent<Level>();
    ASSERT_NE(level, nullptr);
    int streamed = 0;
    long allocated = 0;
    for (int frame = 0; frame < 3000 && level->finishLayer.get() == nullptr; ++frame) {
        const Layer* newest = level->instLayers.back().get();
        const long made = AllocationsOver(game, 1);
        if (level->instLayers.back().get() == newest) continue;
        ++streamed;
        allocated += made;
    }
    EXPECT_GE(streamed, 8) << "layers streamed in up to the finish";
    EXPECT_NE(level->finishLayer.get(), nullptr) << "the run reached the finish";
    EXPECT_EQ(allocated, 0) << "over the " << streamed << " frames in which a layer streamed in";
    EXPECT_EQ(level->layerPool().builtInPlay(), 0) << "every layer came from those made at load";
}

}  // namespace
