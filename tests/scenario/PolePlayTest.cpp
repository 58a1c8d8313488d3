/*
 * Plays whole runs from touch scripts and checks what becomes of the pole and its runner: a jump,
 * a fall, a cut, a break, a corner and a ride along a spline. RunGame plays the given number of
 * frames, feeds in the script and calls the `after` functions at their frames, then returns the
 * game still alive. The checks read the singletons of that game, so it must be kept in a variable
 * until they are done. Tests that need another level or cohort swap it in at frame 40, before the
 * tap at 60 starts the run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/GameManager.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "level/SplinePath.h"
#include "player/Character.h"
#include "player/CharacterSplineMovement.h"
#include "player/PlayerController.h"
#include "pole/PoleVisualBase.h"
#include "scenario/GameRun.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

namespace {

// Level 1 as shipped: start, floor, then the first gap, whose rails break for 2 m about 36 m in.
// The finger that starts the level lands on the main page; the run is at full speed long before
// the gap. Floors switch the touch actions off, so the bend starts once the floor has ended.
constexpr const char* kStart = "10 down 270 700\n11 up 270 700\n";
// The bend is held for 22 frames and the release makes the jump. The first test samples the height
// at frame 340, 18 frames after the release, so the two numbers must move together.
constexpr const char* kJumpTheFirstGap = "300 down 270 700\n322 up 270 700\n";

// Null when there is no controller, no character, or a character of another type. The callbacks
// use the result unchecked, so they must run while a level is loaded.
Character* Runner() {
    const PlayerController* controller = PlayerController::Instance();
    return controller ? dynamic_cast<Character*>(controller->character.get()) : nullptr;
}

// Gives "none" when no page is open, so a comparison fails with a readable message instead of a
// crash.
std::string Page() {
    const MenuPage* page = UIManager::Instance()->currentPage.get();
    return page ? page->gameObject()->name() : "none";
}

// Replaces level 1's layers and reloads it from the main page, as the debug panel does.
void PlayLayers(GameRun& run, std::vector<std::string> layers) {
    // The change is made to the loaded cohort in memory; the asset files stay as they are. A
    // failed assertion leaves only this helper, and the calling test runs on.
    CohortDesign* cohort = DesignData::LoadedCohort();
    ASSERT_TRUE(cohort && cohort->levelDesign);
    // The whole list is replaced, so level 1 is the only custom level left. LoadLevel must come
    // after this, because the level already standing was built from the old design.
    cohort->levelDesign->customLevels = {CustomLevel{.levelIndex = 1, .layers = std::move(layers)}};
    GameManager::Instance()->LoadLevel();
    run.Frames(1);
}

TEST(PolePlay, AFullBendAndReleaseCarriesThePoleOverTheRailBreakOntoTheRailsBeyond) {
    float highest = 0;
    // The callback writes to a local by reference, which is sound because RunGame plays all the
    // frames before it returns.
    const auto game =
        RunGame({.frames = 420,
                 .script = std::string(kStart) + kJumpTheFirstGap,
                 .after = {{340, [&](GameRun&) { highest = Runner()->transform()->position().y; }}}});
    Character* runner = Runner();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(PlayerController::Instance()->state, PlayerState::Playing);
    EXPECT_GT(highest, 1.2f) << "the jump lifts the character well clear of the rails";
    // The break starts about 36 m in and is 2 m long, so it ends near 38; 40 leaves a margin.
    EXPECT_GT(runner->transform()->position().z, 40.0f) << "past the break";
    EXPECT_GT(runner->transform()->position().y, 0.4f) << "on the rails or the floor, not falling";
    EXPECT_TRUE(runner->isGrounded());
}

TEST(PolePlay, WithoutAJumpThePoleDropsThroughTheRailBreakAndTheGameOverPageOpens) {
    // Only the starting tap is sent, with no bend, so the pole meets the break at rail height.
    const auto game = RunGame({.frames = 400, .script = kStart});
    EXPECT_EQ(PlayerController::Instance()->state, PlayerState::AfterPlaying);
    Character* runner = Runner();
    ASSERT_NE(runner, nullptr);
    EXPECT_LT(runner->transform()->position().y, -1.0f) << "it fell into the gap";
    EXPECT_LT(runner->transform()->position().z, 40.0f);
    EXPECT_EQ(runner->rb.get(), nullptr) << "a ragdoll has no body of its own";
    // The delay is read from the design, so the test follows its tuning; the extra 0.1 s puts the
    // check just after the page is due.
    game->Seconds(DesignData::LoadedCohort()->finish.gameoverPageDelay + 0.1f);
    EXPECT_EQ(Page(), "GameOverPage");
}

TEST(PolePlay, ACutterBesideTheRailCutsThePoleToReachItAndTheRunGoesOn) {
    float before = 0;
    const auto game =
        RunGame({.frames = 460,
                 .script = "60 down 270 700\n61 up 270 700\n",
                 .after = {{40,
                            [&](GameRun& run) {
                                // Floor on both sides gives the runner a run-up to the cutter and
                                // ground to go on with after it.
                                PlayLayers(run, {"Layers/Floor", "Layers/CutterLeft", "Layers/Floor"});
                            }},
                           {100, [&](GameRun&) { before = Runner()->poleVisual->CurrentSize(); }}}});
    Character* runner = Runner();
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(runner->poleVisual.get(), nullptr);
    EXPECT_FLOAT_EQ(before, DesignData::LoadedCohort()->protoVariables.poleStartSize);
    // The size counts both sides of the runner: a cut 1.8 m from the centre leaves 1.8 + 1.8 = 3.6
    // m. The sample at frame 100 shows that the pole was still whole before.
    EXPECT_NEAR(runner->poleVisual->CurrentSize(), 3.6f, 1e-3f) << "twice the cutter's 1.8 m from the centre";
    EXPECT_EQ(PlayerController::Instance()->state, PlayerState::Playing);
    // Loose pieces are known by "Pole" in their names and by having no PoleVisualBase, which keeps
    // a working pole out of the count. Renaming the pieces would break this.
    int pieces = 0;
    for (eq::Transform* child : LevelManager::Instance()->LevelTransform()->children())
        if (child->gameObject()->GetComponent<PoleVisualBase>() == nullptr &&
            child->gameObject()->name().find("Pole") != std::string::npos)
            ++pieces;
    EXPECT_GE(pieces, 2) << "the cut ends fall away under the level";
}

TEST(PolePlay, AnObstacleInThePathBreaksThePoleInTwoAndKills) {
    const auto game =
        RunGame({.frames = 460,
                 .script = "60 down 270 700\n61 up 270 700\n",
                 .after = {{40, [&](GameRun& run) {
                                PlayLayers(run, {"Layers/Floor", "Layers/PathObstacle", "Layers/Floor"});
                            }}}});
    EXPECT_EQ(PlayerController::Instance()->state, PlayerState::AfterPlaying);
    Character* runner = Runner();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->poleVisual.get(), nullptr) << "the pole is gone from the hands";
    // Here the name must match exactly, and there must be just two: one break, not several.
    int halves = 0;
    for (eq::Transform* child : LevelManager::Instance()->LevelTransform()->children())
        if (child->gameObject()->name() == "PoleHalf") ++halves;
    EXPECT_EQ(halves, 2);
}

TEST(PolePlay, ARightCornerTurnsTheRunAQuarterTurn) {
    const auto game =
        RunGame({.frames = 460,
                 .script = "60 down 270 700\n61 up 270 700\n",
                 .after = {{40, [&](GameRun& run) {
                                PlayLayers(run, {"Layers/Floor", "Layers/CornerRight", "Layers/Floor"});
                            }}}});
    EXPECT_EQ(PlayerController::Instance()->state, PlayerState::Playing);
    // The turn is read from the object that moves forward, not from the character. Runs start
    // along +z, so an x beyond 1 m shows that it has also travelled since turning.
    const eq::Transform* container = PlayerController::Instance()->chForwardMovement->transform();
    EXPECT_NEAR(container->localEulerAngles().y, 90.0f, 0.5f);
    EXPECT_GT(container->position().x, 1.0f) << "running along +x after the turn";
}

TEST(PolePlay, TheSplinePathCohortRidesTheLevelPath) {
    const auto game = RunGame({.frames = 200,
                               .script = "60 down 270 700\n61 up 270 700\n",
                               .after = {{40, [](GameRun& run) {
                                              // The cohort is switched while the main page is
                                              // still up, and the one frame lets the new level
                                              // come up before the tap.
                                              GameManager::Instance()->SetCohortId("SplinePath");
                                              run.Frames(1);
                                          }}}});
    const PlayerController* controller = PlayerController::Instance();
    // Makes sure the switch took effect; the cast below then checks that the mover itself is the
    // spline kind.
    ASSERT_TRUE(DesignData::LoadedCohort()->mechanics.movementInfo.useSplinePath);
    const auto* movement = dynamic_cast<const CharacterSplineMovement*>(controller->chForwardMovement.get());
    ASSERT_NE(movement, nullptr);
    ASSERT_NE(movement->levelSpline.get(), nullptr);
    // Without some distance covered, the position check below could pass at the start of the path
    // without any riding.
    EXPECT_GT(movement->distanceTravelled, 5.0f);
    // The path is sampled at the mover's own distance, so the test does not depend on speed. A
    // sample at (0, 0, 5) would put the mover at (0, 1, 5).
    const eq::SplineSample sample =
        movement->levelSpline->spline.SampleAtDistance(movement->distanceTravelled);
    const glm::vec3 at = movement->transform()->position();
    EXPECT_NEAR(at.x, sample.location.x, 1e-3f);
    EXPECT_NEAR(at.y, sample.location.y + 1, 1e-3f) << "one metre above the path";
    EXPECT_NEAR(at.z, sample.location.z, 1e-3f);
}

}  // namespace
