/*
 * Tests how a Backpack switches between its packs and how it moves from its springy place behind
 * the body onto the spine. The constructor builds the rig by hand: a spine with a kinematic body,
 * a turned body object, and under it the holder with collider, Rigidbody, spring joint, pop
 * animation and Backpack. The tests then call ChangeBackpack or AttachToSpine, advance the context
 * by frames for the animation or by steps for the physics, and read the holder's transform and
 * components.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimComponents.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/SpringJoint.h"
#include "player/Backpack.h"

namespace {

using eq::GameObject;
using eq::MeshRenderer;
using eq::Rigidbody;
using eq::test::PhysicsContext;

// A backpack with three packs (the first shown) and a pop that scales the backpack down from 1.5.
class BackpackTest : public testing::Test {
protected:
    BackpackTest() {
        eq::RegisterAnimComponents();
        spine = context.Object("Spine", {0, 2, 0});
        // Kinematic, so the spine stays where it is until a test lets it fall.
        spine->AddComponent<Rigidbody>()->isKinematic = true;
        body = context.Object("Body", {1, 2, -0.5f});
        // The uneven rotation gives the holder a world pose that differs from its local one, so a
        // move to another parent that kept the local values would show up.
        body->transform()->SetLocalRotation(eq::EulerToQuat({0, 40, 10}));
        holder = context.Object("Backpack", {1, 2, -0.8f}, body->transform());
        holder->AddComponent<eq::BoxCollider>()->SetSize({0.3f, 0.4f, 0.2f});
        holder->AddComponent<Rigidbody>()->mass = 0.1f;
        holder->AddComponent<eq::SpringJoint>()->connectedBody = spine->GetComponent<Rigidbody>();

        auto* pop = holder->AddComponent<eq::Animation>();
        // The pop must not start by itself, or isPlaying would say nothing about ChangeBackpack.
        pop->playAutomatically = false;
        eq::AnimationClip clip;
        clip.name = "Pop";
        // The x scale falls in a straight line from 1.5 at 0 s to 1 at 0.5 s.
        clip.curves.push_back({"", "localScale.x", eq::AnimationCurve::Linear(0, 1.5f, 0.5f, 1)});
        pop->clips.push_back(clip);

        backpack = holder->AddComponent<Backpack>();
        backpack->spine = eq::Ref<eq::Transform>(spine->transform());
        backpack->anim = eq::Ref<eq::Animation>(pop);
        for (int level = 1; level <= 3; ++level) {
            GameObject* pack = context.Object("Pack" + std::to_string(level), {}, holder->transform());
            pack->SetActive(level == 1);
            backpack->backpackInstances.emplace_back(pack->AddComponent<MeshRenderer>());
        }
        // The current pack has to agree with the active flags: index 0 is Pack1, the one left
        // active above.
        backpack->backpack = backpack->backpackInstances[0];
    }

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& pack : backpack->backpackInstances)
            shown.push_back(pack->gameObject()->activeSelf());
        return shown;
    }

    PhysicsContext context;
    GameObject* spine;
    GameObject* body;
    GameObject* holder;
    Backpack* backpack;
};

TEST_F(BackpackTest, ShowsThePackOfTheIndexAndPopsOnlyWhenItHasOne) {
    struct Case {
        int first, then;
        int shown;  // the pack shown at the end
        bool pops;  // the second call replays the pop
    };
    // Indices 0 to 2 have a pack. Asking for the pack already shown, as in 1 then 1, still pops,
    // while 3, 7 and -1 leave both the pack and the animation as they were.
    const Case cases[] = {
        {0, 1, 1, true},  {0, 2, 2, true},  {1, 1, 1, true},   {2, 0, 0, true},
        {2, 3, 2, false}, {1, 7, 1, false}, {1, -1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.then));
        backpack->ChangeBackpack(c.first);
        // Clears the pop of the first call and its scale, so what is seen below can come only from
        // the second call.
        backpack->anim->Stop();
        holder->transform()->SetLocalScale(glm::vec3(1));

        backpack->ChangeBackpack(c.then);
        std::vector<bool> expected(3, false);
        expected[static_cast<std::size_t>(c.shown)] = true;
        EXPECT_EQ(Shown(), expected);
        EXPECT_EQ(backpack->backpack.get(),
                  backpack->backpackInstances[static_cast<std::size_t>(c.shown)].get());
        EXPECT_EQ(backpack->anim->isPlaying(), c.pops);
        // No frame has passed, so 1.5 shows that the first key of the pop is applied within the
        // call itself.
        EXPECT_FLOAT_EQ(holder->transform()->localScale().x, c.pops ? 1.5f : 1.0f);
    }
}

TEST_F(BackpackTest, AChangeDuringThePopStartsItOver) {
    backpack->ChangeBackpack(1);
    // Ten frames of 0.02 s are 0.2 s, which brings the scale to about 1.3, well under the 1.4
    // asked for below.
    context.Frames(10, 0.02f);
    ASSERT_LT(holder->transform()->localScale().x, 1.4f);
    backpack->ChangeBackpack(2);
    EXPECT_FLOAT_EQ(holder->transform()->localScale().x, 1.5f);
    // 0.8 s is longer than the 0.5 s clip, so the restarted pop has ended and left the scale at 1.
    context.Frames(40, 0.02f);
    EXPECT_FALSE(backpack->anim->isPlaying());
    EXPECT_FLOAT_EQ(holder->transform()->localScale().x, 1.0f);
}

TEST_F(BackpackTest, AttachedToTheSpineItKeepsItsPoseAndRidesOnTheSpinesBody) {
    // The pose is taken in world space, because the local values change with the parent.
    const glm::vec3 position = holder->transform()->position();
    const glm::quat rotation = holder->transform()->rotation();
    backpack->AttachToSpine();
    EXPECT_EQ(holder->transform()->parent(), spine->transform());
    EXPECT_NEAR(glm::distance(holder->transform()->position(), position), 0, 1e-5f);
    // The dot product of two equal unit quaternions is 1.
    EXPECT_NEAR(glm::dot(holder->transform()->rotation(), rotation), 1, 1e-5f);

    // The spine falls: the pack goes with it as part of its body, neither sliding nor springing.
    spine->GetComponent<Rigidbody>()->isKinematic = false;
    spine->AddComponent<eq::BoxCollider>()->SetSize(glm::vec3(0.2f));
    // Taken after the attachment, so it is relative to the spine; if it still holds after the
    // fall, the pack moved with the spine.
    const glm::vec3 local = holder->transform()->localPosition();
    context.Steps(30);
    // With its own Rigidbody and joint gone, the holder's collider counts towards the spine's
    // body.
    EXPECT_EQ(holder->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(holder->GetComponent<eq::SpringJoint>(), nullptr);
    EXPECT_EQ(holder->GetComponent<eq::BoxCollider>()->attachedRigidbody(), spine->GetComponent<Rigidbody>());
    // The spine starts at y 2 with nothing below it, so this proves that it really fell and the
    // pack had a movement to follow.
    EXPECT_LT(spine->transform()->position().y, 1.0f);
    EXPECT_NEAR(glm::distance(holder->transform()->localPosition(), local), 0, 1e-4f);
}

}  // namespace
