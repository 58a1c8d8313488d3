/*
 * Moves a container with a character under it through a level's start, its speed ramp, its corners
 * and its end, and compares speed, position and heading with values worked out from the step
 * count. SetUp prepares the level's speed and corner settings and the empty container; Build then
 * adds the character and one of the two movement components and registers that component with the
 * controller. After that the tests act through the shared state and play events. For the spline
 * component the path has to be in the level info before the start event, because that is when it
 * is taken.
 */
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "PlayerTestSupport.h"
#include "engine/anim/Animator.h"
#include "level/LayerTypes.h"
#include "level/LevelLoadedInfo.h"
#include "level/SplinePath.h"
#include "player/CharacterForwardMovement.h"
#include "player/CharacterSplineMovement.h"

namespace {

using player_test::PlayerFixture;
using player_test::PlayEvents;
using player_test::StateEvents;

bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, tolerance));
}

// Yaw 0 looks along +z and 90 along +x, so a right turn counts as positive.
glm::vec3 ForwardAtYaw(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::sin(radians), 0, std::cos(radians)};
}

// A container with the character under it and a movement component, in a level of 8 m/s reached in
// 1 s along a straight ramp, with quarter turns of 0.2 s.
class ForwardMovementTest : public PlayerFixture {
protected:
    static constexpr float kLevelSpeed = 8;

    // The base set-up creates the level manager and controller that are filled in here, and the
    // level info has to be there before a test sends the start.
    void SetUp() override {
        PlayerFixture::SetUp();
        levelManager->loadedLevelInfo = std::make_shared<LevelLoadedInfo>(0, nullptr);
        // The straight curve makes the speed 8 times the seconds since the start, up to 8 m/s: 0.2
        // s gives 1.6 m/s.
        levelManager->loadedLevelInfo->speedSettings =
            SpeedSettings{1, 1000, kLevelSpeed, 1, eq::AnimationCurve::Linear(0, 0, 1, 1)};
        cohort().mechanics.cornerRotationInfo = {0.2f, eq::AnimationCurve::Linear(0, 0, 1, 1)};
        container = context.scene.CreateGameObject("CharacterContainer", controller->transform());
    }

    template <class Movement>
    Movement* Build() {
        // The character is put under the container before the movement component is added, and one
        // step passes before the test sends its first event.
        character = MakeCharacter(container->transform());
        auto* movement = container->AddComponent<Movement>();
        controller->chForwardMovement = movement;
        context.Steps(1);
        return movement;
    }

    // The animator gets the speed as a share of the level speed, so 4 m/s of 8 reads 0.5.
    float Run() const { return character->anim->GetFloat("Run"); }
    glm::vec3 At() const { return container->transform()->position(); }

    eq::GameObject* container = nullptr;
    Character* character = nullptr;
};

TEST_F(ForwardMovementTest, TheLevelStartRampsTheSpeedUpToTheLevelSpeedAndRunsForward) {
    auto* movement = Build<CharacterForwardMovement>();
    EXPECT_EQ(movement->CharacterSpeed, 0);
    StateEvents().SendOnLevelStart();
    struct Mark {
        int steps;  // of 0.02 s since the start
        float speed;
    };
    int done = 0;
    float z = 0;
    // The marks count from the start, so the passes run 10, 15, 25 and 25 steps. The last mark
    // shows that the speed stays at 8 once the ramp is over.
    for (const Mark mark : {Mark{10, 1.6f}, Mark{25, 4}, Mark{50, 8}, Mark{75, 8}}) {
        SCOPED_TRACE(mark.steps);
        context.Steps(mark.steps - done);
        done = mark.steps;
        EXPECT_NEAR(movement->CharacterSpeed, mark.speed, 1e-3f);
        EXPECT_NEAR(controller->PlayerSpeed(), mark.speed, 1e-3f);
        EXPECT_NEAR(Run(), mark.speed / kLevelSpeed, 1e-4f);
        EXPECT_GT(At().z, z) << "running along its forward";
        z = At().z;
        EXPECT_FLOAT_EQ(At().x, 0);
    }
    EXPECT_FLOAT_EQ(Run(), 1);
    // 1 s of ramp at 4 m/s on average, then 0.5 s at 8 m/s, give or take a step.
    EXPECT_NEAR(At().z, 4 + 4, kLevelSpeed * eq::test::PhysicsContext::kStep);
}

TEST_F(ForwardMovementTest, ATapWhileMovingLeavesTheRampAlone) {
    auto* movement = Build<CharacterForwardMovement>();
    StateEvents().SendOnLevelStart();
    context.Steps(25);
    PlayEvents().SendOnTap();
    context.Steps(15);
    // 25 and 15 steps make 0.8 s, and 0.8 × 8 = 6.4. A ramp begun again by the tap would be behind
    // this.
    EXPECT_NEAR(movement->CharacterSpeed, 6.4f, 1e-3f);
    context.Steps(10);
    EXPECT_NEAR(movement->CharacterSpeed, kLevelSpeed, 1e-3f);
}

TEST_F(ForwardMovementTest, BeforeTheStartTheContainerStandsStill) {
    auto* movement = Build<CharacterForwardMovement>();
    // The speed is set by hand and no start is sent, so a speed alone must not move the container.
    movement->CharacterSpeed = kLevelSpeed;
    context.Steps(10);
    EXPECT_TRUE(Near(At(), glm::vec3(0)));
}

TEST_F(ForwardMovementTest, DeathOrWinDuringTheRampStopsTheContainerAtOnce) {
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "win" : "death");
        // Both passes share one container. It goes back to the origin and loses the previous
        // character and movement component, since an old component left on it would also react to
        // the events and move it.
        container->transform()->SetPosition(glm::vec3(0));
        if (character) context.scene.Destroy(character->gameObject());
        for (auto* old : container->GetComponents<CharacterForwardBase>()) context.scene.Destroy(old);
        auto* movement = Build<CharacterForwardMovement>();
        StateEvents().SendOnLevelStart();
        // 10 of the ramp's 50 steps, so the end of play comes while the speed is still rising.
        context.Steps(10);
        ASSERT_GT(At().z, 0);
        if (win)
            StateEvents().SendOnLevelWin();
        else
            StateEvents().SendOnLevelDie();
        // Read with no step in between, because the event itself has to clear the speed.
        EXPECT_EQ(movement->CharacterSpeed, 0);
        EXPECT_EQ(character->anim->GetTrigger("Win"), win);
        const glm::vec3 stopped = At();
        context.Steps(20);
        EXPECT_TRUE(Near(At(), stopped)) << "the ramp still runs, but nothing moves after play";
    }
}

TEST_F(ForwardMovementTest, CornersTurnAQuarterFromTheAngleOfTheMoment) {
    Build<CharacterForwardMovement>();
    using Corner = std::pair<LayerCornerType, int>;  // the corner, then the steps that follow it
    struct Case {
        std::string name;
        std::vector<Corner> corners;
        float yaw;
    };
    const auto Right = LayerCornerType::Right;
    // A turn lasts 10 steps, so 5 steps reach 45 degrees and 11 are surely past the end. A right
    // turn begun at 45 aims for 45 + 90 = 135, not for the next multiple of 90. None turns the
    // same way as Left.
    const Case cases[] = {
        {"right", {{Right, 5}}, 45},
        {"right", {{Right, 11}}, 90},
        {"two rights", {{Right, 11}, {Right, 11}}, 180},
        {"three rights", {{Right, 11}, {Right, 11}, {Right, 11}}, 270},
        {"left", {{LayerCornerType::Left, 11}}, -90},
        {"none", {{LayerCornerType::None, 11}}, -90},
        {"right then left", {{Right, 11}, {LayerCornerType::Left, 11}}, 0},
        {"right during a right", {{Right, 5}, {Right, 11}}, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        container->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
        for (const auto& [corner, steps] : c.corners) {
            PlayEvents().SendOnLayerCornerTrigger(corner);
            context.Steps(steps);
        }
        // Comparing directions instead of angles avoids trouble with equal headings such as 270
        // and -90.
        EXPECT_TRUE(Near(container->transform()->forward(), ForwardAtYaw(c.yaw), 1e-3f));
        EXPECT_TRUE(Near(container->transform()->up(), {0, 1, 0}, 1e-3f));
        context.Steps(11);  // a turn still running ends before the next case
    }
}

TEST_F(ForwardMovementTest, OnTheSplineTheContainerRidesAMetreAboveThePathFacingAlongIt) {
    auto* path = context.scene.CreateGameObject("Path")->AddComponent<SplinePath>();
    path->spline.AddNode({{0, 0, 0}, {0, 0, 0}});
    // The path is 10 m long and runs along (0.6, 0, 0.8), so 2 m along it lies (1.2, 0, 1.6).
    path->spline.AddNode({{6, 0, 8}, {0, 0, 0}});
    levelManager->loadedLevelInfo->levelSpline = path;
    auto* movement = Build<CharacterSplineMovement>();
    movement->CharacterSpeed = 5;  // already moving: the start only takes the path
    StateEvents().SendOnLevelStart();
    EXPECT_EQ(movement->levelSpline.get(), path);

    // 20 steps are 0.4 s, and at 5 m/s that is 2 m.
    context.Steps(20);  // 2 m along the path
    EXPECT_NEAR(movement->distanceTravelled, 2, 1e-4f);
    const glm::vec3 sampled = path->spline.SampleAtDistance(movement->distanceTravelled).location;
    EXPECT_TRUE(Near(At(), sampled + glm::vec3(0, 1, 0), 1e-5f));
    EXPECT_TRUE(Near(At(), {1.2f, 1, 1.6f}, 3e-3f));  // within the path's arc-length table
    EXPECT_TRUE(Near(container->transform()->forward(), {0.6f, 0, 0.8f}, 1e-3f));
    EXPECT_NEAR(movement->CharacterSpeed, 5, 1e-6f) << "no ramp while moving";

    // At speed 0 the container must hold its place on the path, not fall back to the start or lose
    // its metre of height.
    movement->CharacterSpeed = 0;
    context.Steps(10);
    EXPECT_TRUE(Near(At(), sampled + glm::vec3(0, 1, 0), 1e-5f));
}

TEST_F(ForwardMovementTest, OnTheSplineTheStartRampsUpFromRest) {
    auto* path = context.scene.CreateGameObject("Path")->AddComponent<SplinePath>();
    path->spline.AddNode({{0, 0, 0}, {0, 0, 0}});
    path->spline.AddNode({{0, 0, 100}, {0, 0, 0}});
    levelManager->loadedLevelInfo->levelSpline = path;
    auto* movement = Build<CharacterSplineMovement>();
    StateEvents().SendOnLevelStart();
    context.Steps(25);
    EXPECT_NEAR(movement->CharacterSpeed, 4, 1e-3f);
    EXPECT_NEAR(Run(), 0.5f, 1e-4f);
    // Step k of the ramp has a speed of 0.16 × k m/s and covers 0.0032 × k m; 1 to 24 add up to
    // 300, which gives 0.96 m. The speed of 4 m/s reached in step 25 has not moved the container
    // yet.
    EXPECT_NEAR(movement->distanceTravelled, 0.96f, 1e-3f);  // the ramp's first 24 steps
    EXPECT_TRUE(Near(At(), path->spline.SampleAtDistance(0.96f).location + glm::vec3(0, 1, 0), 1e-4f));
    StateEvents().SendOnLevelWin();
    EXPECT_EQ(movement->CharacterSpeed, 0);
    EXPECT_TRUE(character->anim->GetTrigger("Win"));
}

}  // namespace
