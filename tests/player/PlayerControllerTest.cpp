/*
 * Sends level load, level start and score events and checks what the controller makes of them: its
 * hierarchy, its state and its numbers. The cohort is process-wide data that the tests edit before
 * a load, because the load builds the container, the movement and the character from it. Objects
 * are looked for after a step, by which time those given up by a load or by a second controller
 * have left the scene.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "PlayerTestSupport.h"
#include "player/CharacterForwardMovement.h"
#include "player/CharacterSplineMovement.h"

namespace {

using player_test::PlayerFixture;
using player_test::PlayEvents;
using player_test::StateEvents;

// Compares axis by axis, not by distance: an offset of 0.00009 on all three axes passes although
// it is about 0.00016 long.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// The controller with its camera rig, a cohort that starts the character at (1, 0, 2) at 1.5 times
// its size.
class PlayerControllerTest : public PlayerFixture {
protected:
    // The base set-up moves a new cohort into the settings, so these values must be written after
    // it or they would be lost.
    void SetUp() override {
        PlayerFixture::SetUp();
        cohort().gameplay.playerStartPosition = {1, 0, 2};
        cohort().gameplay.playerStartScale = {1.5f, 1.5f, 1.5f};
    }

    std::vector<eq::Transform*> Containers() const {
        std::vector<eq::Transform*> found;
        for (eq::Transform* child : controller->transform()->children())
            if (child->gameObject()->name() == "CharacterContainer") found.push_back(child);
        return found;
    }
};

TEST_F(PlayerControllerTest, EachLevelLoadLeavesOneFreshContainerWithTheCharacterAndTheCameraRig) {
    StateEvents().SendOnLevelLoad();
    context.Steps(1);
    // Kept for its address alone; the later loads replace this character, so the pointer must not
    // be dereferenced after them.
    Character* first = static_cast<Character*>(controller->character.get());
    // Leaves the waiting state by hand, so that the check below proves that a load brings it back.
    controller->state = PlayerState::Playing;

    // Two loads without a step between them: the second has to clear away a container that has not
    // yet lived through a frame.
    StateEvents().SendOnLevelLoad();
    StateEvents().SendOnLevelLoad();
    context.Steps(1);
    EXPECT_EQ(controller->state, PlayerState::WaitingToStart);

    const std::vector<eq::Transform*> containers = Containers();
    ASSERT_EQ(containers.size(), 1u);
    eq::Transform* container = containers.front();
    eq::GameObject* root = controller->gameObject();
    EXPECT_EQ(root->GetComponentsInChildren<Character>(true).size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<CharacterForwardBase>(true).size(), 1u);
    ASSERT_NE(controller->character, nullptr);
    EXPECT_NE(controller->character.get(), first);
    ASSERT_NE(controller->chForwardMovement, nullptr);
    EXPECT_EQ(controller->chForwardMovement->transform(), container);

    // The fixture makes the rig once, under the player, so it has to be carried over from each
    // discarded container to the next.
    EXPECT_EQ(cameraRig->transform()->parent(), container);
    eq::Transform* character = controller->character->transform();
    EXPECT_EQ(character->parent(), container);
    // The start position goes to the container and the start scale to the character, which stays
    // at the container's origin.
    EXPECT_TRUE(Near(container->position(), {1, 0, 2}));
    EXPECT_TRUE(Near(character->localPosition(), glm::vec3(0)));
    EXPECT_TRUE(Near(character->localScale(), glm::vec3(1.5f)));
    EXPECT_EQ(controller->TouchingLayer(), nullptr);
}

TEST_F(PlayerControllerTest, TheSplinePathPicksTheSplineMovementOtherwiseTheForwardOne) {
    // Switches both ways, so a movement left over from the previous load would show up as a second
    // component.
    for (const bool spline : {true, false, true}) {
        SCOPED_TRACE(spline ? "spline" : "forward");
        cohort().mechanics.movementInfo.useSplinePath = spline;
        StateEvents().SendOnLevelLoad();
        context.Steps(1);
        const eq::GameObject* container = controller->chForwardMovement->gameObject();
        EXPECT_EQ(container->GetComponents<CharacterForwardBase>().size(), 1u);
        EXPECT_EQ(container->GetComponent<CharacterSplineMovement>() != nullptr, spline);
        EXPECT_EQ(container->GetComponent<CharacterForwardMovement>() != nullptr, !spline);
    }
}

TEST_F(PlayerControllerTest, TheDistanceTraveledIgnoresHeight) {
    StateEvents().SendOnLevelLoad();
    context.Steps(1);
    struct Case {
        glm::vec3 at;
        float traveled;  // in the horizontal plane from the start (1, 0, 2)
        float straight;  // straight from the start
    };
    // For (4, -2, 6) the offset from the start is (3, -2, 4): 5 in the plane, and the root of 29,
    // about 5.385, in a straight line.
    const Case cases[] = {
        {{1, 0, 2}, 0, 0},
        {{1, 3, 6}, 4, 5},
        {{4, -2, 6}, 5, 5.3851648f},
        {{1, 5, 2}, 0, 5},
    };
    for (const Case& c : cases) {
        controller->character->transform()->SetPosition(c.at);
        EXPECT_FLOAT_EQ(controller->DistanceTraveled(), c.traveled);
        EXPECT_FLOAT_EQ(controller->GetPlayerDistance({1, 0, 2}), c.straight);
    }
}

TEST_F(PlayerControllerTest, ASecondControllerRemovesItsObjectAndTheFirstStaysInCharge) {
    eq::GameObject* second = context.scene.CreateGameObject("Player2");
    second->AddComponent<PlayerController>();
    EXPECT_EQ(PlayerController::Instance(), controller);
    context.Steps(1);
    EXPECT_EQ(context.scene.Find("Player2"), nullptr);

    // One controller counts the score, and without the floating text nothing is made for it.
    StateEvents().SendOnLevelLoad();
    context.Steps(1);
    // Counted once the load has settled, which leaves the score event as the only cause of a
    // difference.
    const std::size_t objects = context.scene.ObjectCount();
    PlayEvents().SendOnPlayerScore(3);
    context.Steps(1);
    EXPECT_EQ(controller->scoring.score(), 3);
    EXPECT_EQ(context.scene.ObjectCount(), objects);

    StateEvents().SendOnLevelStart();
    EXPECT_EQ(controller->state, PlayerState::Playing);
    // No step follows this send, so the score has to be cleared within the event itself.
    StateEvents().SendOnLevelLoad();
    EXPECT_EQ(controller->scoring.score(), 0) << "a level load starts the score afresh";
}

}  // namespace
