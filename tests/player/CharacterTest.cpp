/*
 * Drives a character with taps, holds, releases and landings, runs a counted number of physics
 * steps, and reads back pole size, bend offset, vertical velocity and state flags. The base
 * fixture puts one character in play and keeps raw pointers to its body and its moving visual,
 * which Replace renews; the derived fixture adds tagged volumes that the character enters through
 * physics. A new character uses up its first tap in play to arm itself, so the jump and dive tests
 * begin with one extra tap. A jump also needs the rails, which Land provides, while a dive needs
 * the air.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "PlayerTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "interactables/PoleSizeModifier.h"
#include "level/Level.h"
#include "pole/PoleVisualBase.h"

namespace {

using player_test::PlayerFixture;
using player_test::PlayEvents;
using player_test::SendCount;
using player_test::StateEvents;

// The tolerance holds for each axis on its own, not for the distance between the two points.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, tolerance));
}

// One character at the origin, in play, not yet armed, in the air.
class CharacterTest : public PlayerFixture {
protected:
    // The landing freeze of 0.2 s in steps of 0.02 s, and the bend of level 1 (0.4 s).
    static constexpr int kFreezeSteps = 10;
    // 20 steps of 0.02 s make 0.4 s; a test that needs the bend to be over adds at least one step.
    static constexpr int kBendSteps = 20;

    // The base set-up comes first because Replace needs its scene and controller.
    void SetUp() override {
        PlayerFixture::SetUp();
        Replace();
    }

    // A fresh character in play in place of the current one.
    void Replace() {
        // Events are sent without naming a receiver, so the old character has to go before a new
        // one can be tested alone.
        if (character) context.scene.Destroy(character->gameObject());
        character = MakeCharacter();
        // A failed assertion here leaves only Replace. When SetUp made the call, gtest then skips
        // the test body, but a test that calls Replace itself runs on.
        ASSERT_NE(character, nullptr);
        // These raw pointers belong to the current character, so they have to be fetched again
        // with each replacement.
        body = character->rb.get();
        visual = character->lerpPosition.get();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(visual, nullptr);
        // An earlier case may have ended play by a win, a death or a changed state, so the new
        // character is put back into play here.
        Play();
    }

    static void Tap() { PlayEvents().SendOnTap(); }
    static void Hold() { PlayEvents().SendOnHold(); }
    static void Release() { PlayEvents().SendOnRelease(); }

    // The pole comes down on the rails without a finger held and the landing freeze runs out.
    void Land() {
        // Speed left over from a jump or dive would otherwise carry through the landing and spoil
        // the velocity checks that follow.
        body->SetVelocity(glm::vec3(0));
        character->LandAnimation(0);
        // One step beyond the 10 of the freeze keeps rounding in the summed step times from
        // leaving it unfinished.
        context.Steps(kFreezeSteps + 1);
        ASSERT_TRUE(character->isGrounded());
        ASSERT_FALSE(character->inLanding());
    }

    // An impulse shows in the body's velocity only once a step has run. Without an impulse the
    // tests expect 0 here even in the air, so the result holds no share of gravity.
    float VerticalVelocityAfterStep() {
        context.Steps(1);
        return body->velocity().y;
    }

    bool Bending() const { return visual->inAnimation(); }
    // The offset is local to the visual's parent, so movement of the character's root doesn't
    // enter into it.
    glm::vec3 VisualOffset() const { return visual->transform()->localPosition(); }
    // Without a pole the result is -1, which no real size can equal, so a comparison fails instead
    // of crashing.
    float PoleSize() const { return character->poleVisual ? character->poleVisual->CurrentSize() : -1; }

    Character* character = nullptr;
    eq::Rigidbody* body = nullptr;
    LerpPosition* visual = nullptr;
};

TEST_F(CharacterTest, StartsWithAPoleOfTheStartSizeThatItsColliderMatches) {
    ASSERT_NE(character->poleVisual, nullptr);
    EXPECT_EQ(character->poleVisual->transform()->parent(), character->poleVisualContainer.get());
    EXPECT_FLOAT_EQ(PoleSize(), kPoleSize);
    EXPECT_FLOAT_EQ(character->poleCollider->height(), kPoleSize);
    EXPECT_EQ(character->PlayerLevel(), 1);

    // The start size of 2 plus 0.5 gives 2.5, and the visual and the collider have to change
    // together.
    character->IncrementPoleSize(0.5f);
    EXPECT_FLOAT_EQ(PoleSize(), 2.5f);
    EXPECT_FLOAT_EQ(character->poleCollider->height(), 2.5f);
}

TEST_F(CharacterTest, WithoutAPoleTemplateItSaysSoAndRunsWithoutAPole) {
    // The character from SetUp already has its pole, so the template is emptied first and a new
    // character is built from it. The log capture has to exist before that, since the message
    // comes while the character is being made.
    proto().poleVisual.clear();
    eq::test::LogCapture log;
    Replace();
    EXPECT_TRUE(
        log.Contains("There is no pole visual reference attached in cohort! Please go and attach one!"));
    EXPECT_EQ(character->poleVisual, nullptr);
    character->IncrementPoleSize(0.5f);
    EXPECT_FLOAT_EQ(character->poleCollider->height(), 1) << "the template's height stays";
}

TEST_F(CharacterTest, TheFirstTapInPlayOnlyArms) {
    for (const bool onRails : {false, true}) {
        SCOPED_TRACE(onRails ? "on the rails" : "in the air");
        // Arming lasts as long as the character does, so the second pass needs a new one to have a
        // first tap again.
        Replace();
        if (onRails) Land();
        Tap();
        EXPECT_TRUE(character->started());
        EXPECT_FALSE(character->isHolding());
        EXPECT_FALSE(character->isDiving());
        EXPECT_FALSE(Bending());
        EXPECT_FLOAT_EQ(VerticalVelocityAfterStep(), 0);
        // A full bend's time passes before the release, so a first tap that did count would show
        // up as a jump at full force.
        context.Steps(kBendSteps);
        Release();
        EXPECT_FLOAT_EQ(VerticalVelocityAfterStep(), 0) << "no jump";
        EXPECT_TRUE(Near(VisualOffset(), glm::vec3(0)));

        // Armed: the next tap acts.
        Tap();
        EXPECT_TRUE(character->isHolding());
        // The same tap has two meanings: in the air it dives, on the rails it starts the bend.
        EXPECT_EQ(character->isDiving(), !onRails);
        if (onRails) {
            EXPECT_TRUE(Bending());
        }
    }
}

TEST_F(CharacterTest, TapsOutsidePlayDoNothing) {
    controller->state = PlayerState::WaitingToStart;
    Tap();
    EXPECT_FALSE(character->started());
    Play();
    // The tap before play didn't arm either, so it takes two taps from here: one to arm and one to
    // dive.
    Tap();
    Tap();
    EXPECT_TRUE(character->isDiving());
}

TEST_F(CharacterTest, TheBendReachesTheLevelsOffsetInTheLevelsBendDuration) {
    struct Case {
        int level;
        int steps;  // the level's bend duration
        float offset;
    };
    // The steps are 0.4, 0.5 and 0.6 s at 0.02 s each. Level 7 shows that levels past 3 keep the
    // values of level 3.
    const Case cases[] = {{1, 20, -0.2f}, {2, 25, -0.3f}, {3, 30, -0.4f}, {7, 30, -0.4f}};
    // One arming tap serves all the cases, because they share the same character.
    Tap();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The release at the end of the previous case jumped off the rails, and a tap in the air
        // would dive instead of bend.
        Land();
        character->SetPlayerLevel(c.level);
        Tap();
        // The checks sit on both sides of the end: for level 1 after 18 steps, still above -0.2,
        // and after 21 steps, at -0.2.
        context.Steps(c.steps - 2);
        EXPECT_TRUE(Bending()) << "still on the way";
        EXPECT_GT(VisualOffset().y, c.offset);
        context.Steps(3);
        EXPECT_TRUE(Near(VisualOffset(), {0, c.offset, 0}));
        Release();
        context.Steps(c.steps + 2);
        EXPECT_TRUE(Near(VisualOffset(), glm::vec3(0))) << "the bend eases back after the jump";
    }
}

TEST_F(CharacterTest, TheJumpImpulseGrowsWithTheHoldUpToTheBendDurationWhateverTheFall) {
    struct Case {
        int level;
        int heldSteps;
        float impulse;  // kg·m/s: the level's force times held time / bend duration, at most 1
    };
    // At level 2, 10 steps are 0.2 s of a 0.5 s bend, so 0.4 of 200 gives 80. At level 3, 40 steps
    // are 0.8 s of 0.6 s, which is capped at the full 300.
    const Case cases[] = {
        {1, 0, 0}, {1, 10, 50}, {1, 20, 100}, {1, 35, 100}, {2, 10, 80}, {2, 25, 200}, {3, 40, 300},
    };
    Tap();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", held " + std::to_string(c.heldSteps));
        Land();
        character->SetPlayerLevel(c.level);
        Tap();
        context.Steps(c.heldSteps);
        body->SetVelocity({0, -7, 0});  // falling: the jump starts from rest anyway
        Release();
        // Because the jump starts from rest, impulse divided by mass is the whole velocity; a fall
        // of 7 m/s that was kept would show here.
        EXPECT_NEAR(VerticalVelocityAfterStep(), c.impulse / kMass, 0.05f);
        EXPECT_FALSE(character->isGrounded());
        EXPECT_FALSE(character->isHolding());
    }
}

TEST_F(CharacterTest, ADiveAndItsReleaseChangeTheVerticalMomentumByOppositeEqualAmounts) {
    Tap();
    Tap();
    ASSERT_TRUE(character->isDiving());
    // Kept for the comparison after the release, which has to measure the change from this speed
    // and not the speed itself.
    const float dived = VerticalVelocityAfterStep();
    EXPECT_NEAR(dived * kMass, -proto().diveForce, 1e-3f);
    context.Steps(kBendSteps + 1);  // the dive offset uses the initial duration, the level's bend
    EXPECT_TRUE(Near(VisualOffset(), {0, proto().diveOffset, 0}));

    Release();
    EXPECT_FALSE(character->isDiving());
    // The release gives back what the dive took, so the body ends near the vertical speed it had
    // before the dive.
    EXPECT_NEAR((VerticalVelocityAfterStep() - dived) * kMass, proto().diveForce, 1e-3f);

    // A second tap in the same fall dives again; a tap on the rails never dives.
    Tap();
    EXPECT_TRUE(character->isDiving());
    // The finger is lifted before landing, as Land expects.
    Release();
    Land();
    const float before = body->velocity().y;
    Tap();
    EXPECT_FALSE(character->isDiving());
    EXPECT_TRUE(Bending());
    EXPECT_FLOAT_EQ(VerticalVelocityAfterStep(), before);
}

TEST_F(CharacterTest, DuringTheLandingFreezeATapNeitherBendsNorDivesAndAReleaseOnlyLetsGo) {
    Tap();
    // Land isn't used here because it waits until the freeze is over, and the tap has to fall
    // inside it.
    character->LandAnimation(0);
    context.Steps(2);
    Tap();
    EXPECT_TRUE(character->isHolding());
    EXPECT_FALSE(character->isDiving());
    EXPECT_FALSE(Bending());
    context.Steps(3);
    Release();
    EXPECT_FALSE(character->isHolding());
    EXPECT_FLOAT_EQ(VerticalVelocityAfterStep(), 0);
    // Running well past the end of the freeze shows that the early tap and release weren't stored
    // up for a late bend or jump.
    context.Steps(kFreezeSteps);
    EXPECT_TRUE(character->isGrounded()) << "the freeze has ended on the rails";
    EXPECT_FLOAT_EQ(VerticalVelocityAfterStep(), 0);
    EXPECT_FALSE(Bending());
}

TEST_F(CharacterTest, AReleaseAfterTheFreezeJumpsWithTheTimeSinceTheTapInTheFreeze) {
    Tap();
    character->LandAnimation(0);
    context.Steps(2);
    Tap();
    context.Steps(15);  // the freeze ended 7 steps ago
    EXPECT_TRUE(character->isGrounded());
    // The tap made in the freeze doesn't start a bend afterwards, yet its hold time still counts
    // for the jump.
    EXPECT_FALSE(Bending());
    Release();
    // 0.3 s of a 0.4 s bend; from the end of the freeze it would be 0.14 s.
    EXPECT_NEAR(VerticalVelocityAfterStep(), 0.75f * proto().minJumpForce / kMass, 0.05f);
}

TEST_F(CharacterTest, WithTheGroundRayOnAFloorTapsHoldsAndReleasesDoNothing) {
    Tap();
    Land();
    Tap();
    // The bend is finished before the floor appears, so a bend seen later could only come from the
    // new tap.
    context.Steps(kBendSteps + 1);
    ASSERT_FALSE(Bending());
    // Two different questions are asked in this test: IsGrounded() is the ray looking for a floor,
    // while isGrounded() is the state of standing on the rails, which is true here without any
    // floor.
    EXPECT_FALSE(character->IsGrounded());

    // The ray starts half a metre up and reaches 2 m: a floor 0.4 m below counts.
    eq::GameObject* floor = context.Box("Floor", {0, -0.5f, 0}, {4, 0.2f, 4});
    // The ray sees the floor only after the physics world has taken it in, and the same goes for
    // its removal below.
    context.Steps(1);
    ASSERT_TRUE(character->IsGrounded());
    Tap();
    EXPECT_FALSE(Bending()) << "no new bend";
    Hold();
    EXPECT_FALSE(character->anim->GetBool("IsHolding"));
    Release();
    // The release was ignored, so the character still counts as held and a later release can use
    // that hold.
    EXPECT_TRUE(character->isHolding());
    EXPECT_TRUE(character->isGrounded());
    EXPECT_FLOAT_EQ(VerticalVelocityAfterStep(), 0);

    context.scene.Destroy(floor);
    context.Steps(1);
    ASSERT_FALSE(character->IsGrounded());
    Release();
    EXPECT_GT(VerticalVelocityAfterStep(), 0) << "off the floor the held release jumps";
}

// The level's tagged volumes, entered through the physics world.
class CharacterTriggerTest : public CharacterTest {
protected:
    // One bone stands for the whole ragdoll: while the character lives it is kinematic with its
    // collider off, and death turns both around.
    bool Stiff() const {
        const auto* bone = character->transform()->Find("Visual/Ragdoll/Bone");
        return bone->gameObject()->GetComponent<eq::Rigidbody>()->isKinematic &&
               !bone->gameObject()->GetComponent<eq::Collider>()->enabled();
    }
    // An obstacle volume at the pole's right end (0.6 m to the side), and, when `ahead` is set, a
    // volume with that tag on the track `distance` metres ahead.
    void Obstacle(const char* ahead = nullptr, float distance = 2) {
        Volume("Obstacle", {0.6f, 1.5f, 0}, {0.2f, 0.2f, 0.2f});
        // The centre lies 0.1 m further, half the volume's depth, so that its near face is at
        // `distance`.
        if (ahead) Volume(ahead, {0, 1.5f, distance + 0.1f}, {0.4f, 0.4f, 0.2f});
    }
    // The list is a copy, so a caller can destroy the halves while going through it.
    std::vector<eq::Transform*> Halves() const {
        std::vector<eq::Transform*> halves;
        for (eq::Transform* child : levelManager->LevelTransform()->children())
            if (child->gameObject()->name() == "PoleHalf") halves.push_back(child);
        return halves;
    }

    // Both counters exist before SetUp runs and add up over a whole test, so a test with several
    // cases has to reset them.
    SendCount wins{StateEvents().onLevelWin};
    SendCount deaths{StateEvents().onLevelDie};
};

TEST_F(CharacterTriggerTest, TaggedVolumesDoNothingOutsidePlay) {
    for (const PlayerState state : {PlayerState::WaitingToStart, PlayerState::AfterPlaying}) {
        for (const std::string tag : {"Finish", "Interactable", "Obstacle", "DieCollider"}) {
            SCOPED_TRACE(tag + (state == PlayerState::WaitingToStart ? " before play" : " after play"));
            controller->state = state;
            if (tag == "Obstacle") {
                // This pair of obstacles breaks the pole and kills during play, so it is the
                // strictest choice for showing that nothing happens.
                Obstacle("Obstacle");
            } else {
                eq::GameObject* volume = Volume(tag, {0, 0.9f, 0}, {0.4f, 0.4f, 0.4f});
                if (tag == "Interactable") volume->AddComponent<PoleSizeModifier>()->sizeUpdate = 1;
            }
            context.Steps(2);
            EXPECT_EQ(wins.count, 0);
            EXPECT_EQ(deaths.count, 0);
            EXPECT_FLOAT_EQ(PoleSize(), kPoleSize);
            EXPECT_TRUE(Stiff());
            EXPECT_NE(character->rb, nullptr);
            // The step after clearing lets the character leave the old volumes, so the next case
            // begins with a real entry.
            ClearVolumes();
            context.Steps(1);
        }
    }
    EXPECT_TRUE(Halves().empty());
}

TEST_F(CharacterTriggerTest, TheFinishWins) {
    Volume("Finish", {0, 0.9f, 0}, {0.4f, 0.4f, 0.4f});
    context.Steps(2);
    EXPECT_EQ(wins.count, 1);
    EXPECT_EQ(deaths.count, 0);
    // The win itself ends play; the test doesn't set the state.
    EXPECT_EQ(controller->state, PlayerState::AfterPlaying);
}

TEST_F(CharacterTriggerTest, AnInteractableVolumeReachesThePickUpAboveIt) {
    eq::GameObject* pickUp = context.scene.CreateGameObject("PickUp");
    pickUp->AddComponent<PoleSizeModifier>()->sizeUpdate = 0.5f;
    eq::GameObject* volume = Volume("Interactable", {0, 0.9f, 0}, {0.4f, 0.4f, 0.4f});
    // The volume has no modifier of its own, so the pick-up has to be found by going up to its
    // parent.
    volume->transform()->SetParent(pickUp->transform(), true);
    Volume("Interactable", {0, 0.5f, 0}, {0.4f, 0.2f, 0.4f});  // with nothing to interact with
    context.Steps(2);
    EXPECT_FLOAT_EQ(PoleSize(), 2.5f);
    EXPECT_FLOAT_EQ(character->poleCollider->height(), 2.5f);
    // One point for two volumes: the one with nothing to interact with neither scores nor changes
    // the pole.
    EXPECT_EQ(controller->scoring.score(), 1);
}

TEST_F(CharacterTriggerTest, ADeathZoneKillsAndTurnsTheCharacterIntoARagdoll) {
    EXPECT_TRUE(Stiff());
    Volume("DieCollider", {0, 0.9f, 0}, {0.4f, 0.4f, 0.4f});
    context.Steps(2);
    EXPECT_EQ(deaths.count, 1);
    EXPECT_EQ(wins.count, 0);
    EXPECT_FALSE(Stiff());
    eq::GameObject* root = character->gameObject();
    // The root loses its body here, so the fixture's `body` pointer must not be used after a
    // death.
    EXPECT_EQ(root->GetComponent<eq::Rigidbody>(), nullptr);
    EXPECT_EQ(root->GetComponent<eq::Animator>(), nullptr);
    EXPECT_EQ(root->GetComponent<eq::Collider>(), nullptr);
    EXPECT_NE(character->poleVisual, nullptr) << "the pole stays";
}

TEST_F(CharacterTriggerTest, AnObstacleBesideThePathCutsThePoleAndOneAheadBreaksItAndKills) {
    struct Case {
        const char* ahead;  // the tag of a volume on the track, if any
        float distance;
        bool kills;
    };
    // A kill needs both the tag and the nearness: an untagged volume at 2 m is harmless, and so is
    // an obstacle at 3.5 m.
    const Case cases[] = {
        {nullptr, 0, false},
        {"Untagged", 2, false},
        {"Obstacle", 2, true},
        {"Obstacle", 3.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ahead ? c.ahead : "nothing") + " ahead at " + std::to_string(c.distance));
        // The halves hang under the level and not under the character, so replacing the character
        // leaves them behind, and the next case expects none.
        for (eq::Transform* half : Halves()) context.scene.Destroy(half->gameObject());
        Replace();
        deaths.count = 0;
        Obstacle(c.ahead, c.distance);
        context.Steps(1);
        if (!c.kills) {
            EXPECT_EQ(deaths.count, 0);
            // The obstacle is centred 0.6 m to the side and the pole stays symmetrical, so 2 × 0.6
            // = 1.2 m remain.
            EXPECT_NEAR(PoleSize(), 1.2f, 1e-4f) << "twice the obstacle's distance to the side";
            ASSERT_NE(character->poleCollider, nullptr);
            EXPECT_NEAR(character->poleCollider->height(), 1.2f, 1e-4f);
            EXPECT_TRUE(Halves().empty());
        } else {
            EXPECT_EQ(deaths.count, 1);
            EXPECT_EQ(character->poleVisual, nullptr);
            EXPECT_EQ(character->transform()->Find("PoleHolder"), nullptr) << "the pole's holder is gone";
            EXPECT_FALSE(Stiff());
            const std::vector<eq::Transform*> halves = Halves();
            ASSERT_EQ(halves.size(), 2u);
            // Each half as long as half the pole, 0.2 m beyond a quarter pole to either side.
            const float x[] = {-0.7f, 0.7f};
            // For the pole of 2 m a quarter is 0.5 m, and 0.2 m more gives 0.7 m. The left half
            // has to come first among the level's children. A half is 1 m long at a y scale of
            // 0.5, as its mesh is 2 units tall.
            for (int i = 0; i < 2; ++i) {
                eq::Transform* half = halves[static_cast<std::size_t>(i)];
                EXPECT_TRUE(Near(half->position(), {x[i], 1.5f, 0}, 1e-3f)) << i;
                EXPECT_TRUE(Near(half->localScale(), {0.1f, 0.5f, 0.1f}));
                // Either end may point to the right, so only the size of the x part counts.
                EXPECT_NEAR(std::abs(half->up().x), 1, 1e-4f) << "lying along x";
                EXPECT_NE(half->gameObject()->GetComponent<eq::Rigidbody>(), nullptr);
                EXPECT_NE(half->gameObject()->GetComponent<eq::CylinderCollider>(), nullptr);
                EXPECT_EQ(half->gameObject()->GetComponent<eq::MeshRenderer>()->sharedMaterial().name,
                          "TestPole");
            }
        }
        ClearVolumes();
    }
}

}  // namespace
