/*
 * Builds rails under one shared node and calls their contact methods directly, with no character
 * touching them. Enlarge pushes a rail outward and OnExitInteraction lets it back; the tests run
 * frames between the calls and read the local x that results. OnInteract comes in two forms: with
 * a carrier it may burn the pole, with a contact point it places and plays sparks. Bend distance,
 * duration and spark template come from the cohort, so they are set before the first contact.
 */
#include <vector>

#include <gtest/gtest.h>

#include "PoleTestSupport.h"
#include "pole/Rail.h"

namespace {

using pole_test::CarrierLog;
using pole_test::EveryStep;
using pole_test::PoleFixture;

class RailTest : public PoleFixture {
protected:
    void SetUp() override {
        // The base set-up loads a fresh default cohort, so the values below must be set after it
        // or they would be replaced.
        PoleFixture::SetUp();
        proto().railBendMoveOffset = 0.05f;
        proto().bendDurationMin = 0.2f;
        rails = context.scene.CreateGameObject("Rails")->transform();
        rails->SetPosition({0, 1.2f, 9});
    }

    // A rail at local x on the track's rails node; it takes that place as its rest position.
    Rail* MakeRail(float x, bool lava = false) {
        eq::GameObject* object = context.scene.CreateGameObject("Rail", rails);
        // The place is set before the component is added, because xPos is expected to hold it as
        // soon as MakeRail returns, with no frame run in between.
        object->transform()->SetLocalPosition({x, 0, 0});
        auto* rail = object->AddComponent<Rail>();
        rail->lavaPole = lava;
        return rail;
    }
    float X(const Rail& rail) const { return rail.transform()->localPosition().x; }

    // Longer than a move of 0.2 s at 60 frames per second.
    void UntilMovesEnd() { context.Frames(20, eq::test::SceneContext::kFrame); }

    eq::Transform* rails = nullptr;
};

TEST_F(RailTest, AHeldRailGivesWayOutwardAndReturnsWhenLeft) {
    for (float x : {1.0f, -1.0f}) {
        SCOPED_TRACE(x);
        Rail* rail = MakeRail(x);
        EXPECT_EQ(rail->xPos, x);
        rail->Enlarge();
        EXPECT_TRUE(rail->bended);
        UntilMovesEnd();
        // The offset is a fixed 0.05 away from the centre, so x * 1.05 fits here just because the
        // rails stand at 1 and -1; a rail at 1.6 ends at 1.65.
        EXPECT_FLOAT_EQ(X(*rail), x * 1.05f);
        EXPECT_EQ(rail->transform()->localPosition().y, 0);
        rail->OnExitInteraction();
        EXPECT_FALSE(rail->bended);
        UntilMovesEnd();
        EXPECT_FLOAT_EQ(X(*rail), x);
    }
}

TEST_F(RailTest, HoldingAgainDuringTheContactMovesTheRailOutOnce) {
    Rail* rail = MakeRail(1.6f);
    rail->Enlarge();
    context.Frames(5, eq::test::SceneContext::kFrame);
    // Five frames are about 0.08 s of the 0.2 s move, so the rail is still on its way. Adding the
    // offset to its current place instead of its rest position would overshoot 1.65.
    rail->Enlarge();
    UntilMovesEnd();
    EXPECT_FLOAT_EQ(X(*rail), 1.65f);
    // Held again later in the same contact: the rail stays out instead of starting over.
    rail->Enlarge();
    // Checked after each frame, because a move restarted from rest would also end at 1.65 and a
    // check at the end alone would miss the dip.
    for (int frame = 0; frame < 20; ++frame) {
        context.Frames(1, eq::test::SceneContext::kFrame);
        EXPECT_FLOAT_EQ(X(*rail), 1.65f) << frame;
    }
}

TEST_F(RailTest, AContactEndingDuringTheOutwardMoveStillEndsAtRest) {
    Rail* rail = MakeRail(1);
    rail->Enlarge();
    context.Frames(4, eq::test::SceneContext::kFrame);
    rail->OnExitInteraction();
    UntilMovesEnd();
    EXPECT_FLOAT_EQ(X(*rail), 1);
    // A rail that was never pushed does not move on exit.
    Rail* other = MakeRail(-1.35f);
    other->OnExitInteraction();
    UntilMovesEnd();
    EXPECT_FLOAT_EQ(X(*other), -1.35f);
}

TEST_F(RailTest, ALavaRailBurnsASliverAtMostEveryFiftiethOfASecondOfContact) {
    Rail* rail = MakeRail(1, true);
    CarrierLog carrier;
    context.scene.CreateGameObject("Contact")->AddComponent<EveryStep>()->call = [&] {
        rail->OnInteract(carrier);
    };
    // A second of contact at one physics step per frame: burns at 0, 0.06, 0.12 ... 0.96 s into it.
    context.Steps(50);
    // With steps of 0.02 s, the burns fall on steps 0, 3, 6 and so on to 48, which makes 48 / 3 +
    // 1 = 17.
    ASSERT_EQ(carrier.increments.size(), 17u);
    for (float increment : carrier.increments) EXPECT_FLOAT_EQ(increment, -0.05f * 0.02f);
}

TEST_F(RailTest, AnOrdinaryRailNeverChangesThePole) {
    Rail* rail = MakeRail(1);
    CarrierLog carrier;
    context.scene.CreateGameObject("Contact")->AddComponent<EveryStep>()->call = [&] {
        rail->OnInteract(carrier);
    };
    context.Steps(50);
    EXPECT_TRUE(carrier.increments.empty());
}

TEST_F(RailTest, SparksAreMadeOnceUnderTheLevelAndFollowTheContact) {
    resources.Write(
        "Effects/Sparks.json",
        R"({"components": [{"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 50}]})");
    proto().railParticles = "Effects/Sparks";
    Rail* rail = MakeRail(1);
    rail->OnInteract(glm::vec3(1, 1.2f, 4));
    rail->OnInteract(glm::vec3(1, 1.2f, 5));
    ASSERT_EQ(rail->particles.size(), 2u);
    // The level starts empty, so its two children are the effects of the first contact; the second
    // contact moved them to z 5 and added none.
    EXPECT_EQ(levelManager->LevelTransform()->childCount(), 2);
    for (const auto& effect : rail->particles) {
        ASSERT_TRUE(effect);
        EXPECT_TRUE(effect->isPlaying());
        EXPECT_EQ(effect->transform()->parent(), levelManager->LevelTransform());
        EXPECT_FLOAT_EQ(effect->transform()->position().z, 5);
    }
    rail->OnExitInteraction();
    for (const auto& effect : rail->particles) EXPECT_FALSE(effect->isPlaying());
}

// The rails streaming in with each layer reuse the sparks of their side of the track.
TEST_F(RailTest, RailsOfOneSideShareTheirSparksAndEachSideHasItsOwn) {
    resources.Write(
        "Effects/Sparks.json",
        R"({"components": [{"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 50}]})");
    proto().railParticles = "Effects/Sparks";
    Rail* right = MakeRail(1.6f);
    Rail* nextRight = MakeRail(1.85f);
    Rail* left = MakeRail(-1.6f);
    right->OnInteract(glm::vec3(1.6f, 1.2f, 4));
    right->OnExitInteraction();
    // The first rail has let go before this contact, so the shared effects have to start again and
    // move to x 1.85.
    nextRight->OnInteract(glm::vec3(1.85f, 1.2f, 8));
    left->OnInteract(glm::vec3(-1.6f, 1.2f, 8));
    EXPECT_EQ(nextRight->particles, right->particles);
    ASSERT_EQ(left->particles.size(), 2u);
    EXPECT_NE(left->particles, right->particles);
    EXPECT_EQ(levelManager->LevelTransform()->childCount(), 4) << "two effects a side, made once";
    for (const auto& effect : nextRight->particles) {
        EXPECT_TRUE(effect->isPlaying());
        EXPECT_FLOAT_EQ(effect->transform()->position().x, 1.85f);
    }
}

TEST_F(RailTest, WithoutASparkTemplateTheRailStillGivesWay) {
    proto().railParticles = "";
    Rail* rail = MakeRail(1);
    eq::test::LogCapture log;
    rail->OnInteract(glm::vec3(1, 1.2f, 4));
    rail->Enlarge();
    UntilMovesEnd();
    EXPECT_TRUE(rail->particles.empty());
    EXPECT_TRUE(log.errors.empty());
    EXPECT_FLOAT_EQ(X(*rail), 1.05f);
}

}  // namespace
