/*
 * Checks spring and cone-twist joints by simulating small scenes in fixed 0.02 s steps and
 * measuring where the bodies end up. The tests set joint fields before a step, run more steps,
 * then compare positions, velocities or logged errors with values worked out by hand. The swing
 * tests share a helper that returns the largest tilt seen. The last tests cover a joint with no
 * body to act on, and one whose partner or own component is destroyed mid-run.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"

namespace eq {
namespace {

using test::PhysicsContext;

// The mass stays at its default of 1, which the expected values rely on: a stretch of 9.81 / 200
// under gravity and an even split of momentum.
GameObject* Ball(PhysicsContext& context, const std::string& name, const glm::vec3& position) {
    GameObject* ball = context.Object(name, position);
    ball->AddComponent<SphereCollider>()->SetRadius(0.2f);
    ball->AddComponent<Rigidbody>();
    return ball;
}

TEST(SpringJoint, HoldsAHangingBodyNearTheEndOfItsSlack) {
    PhysicsContext context;
    GameObject* ball = Ball(context, "ball", {0, 9, 0});
    auto* spring = ball->AddComponent<SpringJoint>();
    spring->autoConfigureConnectedAnchor = false;
    spring->connectedAnchor = {0, 10, 0};  // in the world: no connected body
    spring->spring = 200;
    spring->damper = 10;
    spring->maxDistance = 1;

    // The ball starts exactly 1 below the anchor, so the slack is already used up and the spring
    // acts from the first fall. The extremes start out of range so the first sample replaces both.
    float shortest = 100, longest = 0;
    for (int step = 0; step < 150; ++step) {
        context.Steps(1);
        const float length = glm::length(ball->transform()->position() - glm::vec3(0, 10, 0));
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
    }
    const float rest = 1 + 9.81f / 200;  // the slack plus the stretch that carries the weight
    EXPECT_GT(shortest, 0.95f);
    EXPECT_LT(longest, 1.15f);
    EXPECT_NEAR(glm::length(ball->transform()->position() - glm::vec3(0, 10, 0)), rest, 0.01);
}

TEST(SpringJoint, PullsTwoBodiesBackToWhereTheirAnchorsMet) {
    PhysicsContext context;
    context.world.SetGravity({0, 0, 0});
    GameObject* left = Ball(context, "left", {0, 0, 0});
    GameObject* right = Ball(context, "right", {2, 0, 0});
    auto* spring = left->AddComponent<SpringJoint>();
    spring->connectedBody = right->GetComponent<Rigidbody>();
    spring->anchor = {1, 0, 0};
    spring->spring = 50;
    spring->damper = 5;
    // The first step fixes the connected anchor. The left anchor is at world x = 1 and the right
    // body at x = 2, so in the right body's space it is -1.
    context.Steps(1);
    EXPECT_EQ(spring->connectedAnchor, glm::vec3(-1, 0, 0)) << "taken from where the anchor was";

    left->GetComponent<Rigidbody>()->SetVelocity({-5, 0, 0});
    context.Steps(250);
    const float gap = right->transform()->position().x - left->transform()->position().x;
    EXPECT_NEAR(gap, 2, 0.05);
    // Equal masses share the kick: (-5 + 0) / 2 = -2.5 for each once the damper has stopped the
    // oscillation.
    EXPECT_NEAR(left->GetComponent<Rigidbody>()->velocity().x, -2.5f, 0.05) << "momentum is shared";
}

// A capsule hanging from a point of the world by its top, kicked sideways.
float WidestSwing(float swingLimit) {
    PhysicsContext context;
    GameObject* limb = context.Object("limb", {0, 5, 0});
    limb->AddComponent<CapsuleCollider>()->SetRadius(0.2f);
    limb->AddComponent<Rigidbody>();
    auto* joint = limb->AddComponent<ConeTwistJoint>();
    joint->anchor = {0, 1, 0};
    joint->axis = {0, 1, 0};
    joint->swingAxis = {1, 0, 0};
    joint->swing1Limit = joint->swing2Limit = swingLimit;
    // The joint has to exist in the rest pose before the kick, since the swing is measured from
    // upright.
    context.Steps(1);
    limb->GetComponent<Rigidbody>()->SetVelocity({12, 0, 0});

    float widest = 0;
    for (int step = 0; step < 100; ++step) {
        context.Steps(1);
        const glm::vec3 up = limb->transform()->up();
        // The up vector's y is the cosine of the tilt. Rounding can push it just past 1, where
        // acos would give NaN, hence the clamp.
        widest = std::max(widest, glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))));
        const glm::vec3 top = limb->transform()->TransformPoint({0, 1, 0});
        EXPECT_LT(glm::length(top - glm::vec3(0, 6, 0)), 0.1f) << "the anchor holds, step " << step;
    }
    return widest;
}

TEST(ConeTwistJoint, KeepsABodyWithinItsSwing) {
    EXPECT_LT(WidestSwing(30), 34);
    // Without this second run the first check could pass merely because the kick was too weak to
    // reach the limit.
    EXPECT_GT(WidestSwing(120), 60) << "the kick is strong enough to leave a 30 degree cone";
}

TEST(Joint, WithoutABodyOnItsObjectReportsOnceAndHoldsNothing) {
    std::vector<std::string> errors;
    const Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    {
        PhysicsContext context;
        context.Object("lonely", {0, 0, 0})->AddComponent<SpringJoint>();
        context.Steps(5);
    }
    // Restored after the context is gone, so errors logged during teardown are counted too, and
    // before the ASSERT, which returns on failure and would leave a sink holding a reference to a
    // dead vector.
    Log::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("lonely"), std::string::npos);
}

TEST(Joint, LosingEitherBodyTakesTheJointDownSafely) {
    for (const bool destroyConnected : {true, false}) {
        PhysicsContext context;
        GameObject* anchor = Ball(context, "anchor", {0, 10, 0});
        anchor->GetComponent<Rigidbody>()->isKinematic = true;
        GameObject* ball = Ball(context, "ball", {0, 9, 0});
        auto* spring = ball->AddComponent<SpringJoint>();
        spring->connectedBody = anchor->GetComponent<Rigidbody>();
        spring->spring = 500;
        context.Steps(20);
        // Free fall over 20 steps would already bring the ball to about 8.18, so staying above 8.5
        // proves the spring carries it.
        EXPECT_GT(ball->transform()->position().y, 8.5f) << "held while both are there";
        if (destroyConnected)
            context.scene.Destroy(anchor);
        else
            context.scene.Destroy(spring);
        context.Steps(50);
        EXPECT_LT(ball->transform()->position().y, 5) << (destroyConnected ? "anchor gone" : "joint gone");
    }
}

}  // namespace
}  // namespace eq
