/*
 * Checks how rigidbodies move and how colliders attach to them, by running fixed 0.02 s steps and
 * comparing with hand-worked results. Tests set fields, forces or transforms between steps, and
 * the following step picks them up. Single-body tests mostly start from a floating unit box with
 * gravity off, so only the effect under test moves it. Others build a ground, a wall or a
 * hierarchy and look at resting heights, contacts and attachment. Fifty steps make one second,
 * which keeps many expected values equal to a speed.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/SphereCollider.h"

namespace eq {
namespace {

using test::PhysicsContext;

// Mass and gravity are set before the first step, so the body never falls unless a test turns
// gravity back on.
Rigidbody* Floating(PhysicsContext& context, const std::string& name, float mass) {
    GameObject* object = context.Box(name, {0, 10, 0}, {1, 1, 1}, true);
    auto* body = object->GetComponent<Rigidbody>();
    body->mass = mass;
    body->useGravity = false;
    return body;
}

TEST(Rigidbody, ForceModesChangeVelocityByTheirRules) {
    constexpr float kMass = 2;
    constexpr float kStep = PhysicsContext::kStep;
    struct Case {
        ForceMode mode;
        glm::vec3 amount;
        glm::vec3 expected;  // velocity after one step
    };
    // With mass 2, an impulse of 6 gives 6 / 2 = 3. A force of 100 gives 100 / 2 x 0.02 = 1, and
    // an acceleration of 50 gives 50 x 0.02 = 1 with no division by mass.
    const Case cases[] = {
        {ForceMode::Impulse, {kMass * 3, 0, 0}, {3, 0, 0}},  // an impulse of m v gives v
        {ForceMode::VelocityChange, {0, 0, 3}, {0, 0, 3}},   // whatever the mass
        {ForceMode::Force, {kMass * 50, 0, 0}, {50 * kStep, 0, 0}},
        {ForceMode::Acceleration, {0, 50, 0}, {0, 50 * kStep, 0}},
    };
    for (const Case& c : cases) {
        PhysicsContext context;
        Rigidbody* body = Floating(context, "body", kMass);
        context.Steps(1);
        body->AddForce(c.amount, c.mode);
        EXPECT_EQ(body->velocity(), glm::vec3(0)) << "forces wait for the step";
        context.Steps(1);
        const glm::vec3 velocity = body->velocity();
        EXPECT_NEAR(velocity.x, c.expected.x, 1e-4) << static_cast<int>(c.mode);
        EXPECT_NEAR(velocity.y, c.expected.y, 1e-4) << static_cast<int>(c.mode);
        EXPECT_NEAR(velocity.z, c.expected.z, 1e-4) << static_cast<int>(c.mode);
        // A further step without new forces must leave the velocity alone, which shows the
        // accumulated force was cleared.
        context.Steps(1);
        EXPECT_NEAR(glm::length(body->velocity() - velocity), 0, 1e-4) << "applied once only";
    }
}

TEST(Rigidbody, KinematicBodiesIgnoreForcesAndGravity) {
    PhysicsContext context;
    Rigidbody* body = Floating(context, "body", 1);
    body->isKinematic = true;
    body->useGravity = true;
    body->AddForce({0, 100, 0}, ForceMode::Impulse);
    context.Steps(10);
    EXPECT_EQ(body->transform()->position(), glm::vec3(0, 10, 0));
}

TEST(Rigidbody, FrozenAxesStayStill) {
    PhysicsContext context;
    Rigidbody* body = Floating(context, "body", 1);
    body->useGravity = true;
    body->constraints.freezePositionY = true;
    body->constraints.freezeRotationZ = true;
    // Y is driven by gravity, by a set velocity and by a velocity change, and all three must be
    // cancelled exactly. X stays free and covers 1 unit in the second.
    body->SetVelocity({1, 5, 0});
    body->SetAngularVelocity({0, 0, 2});
    body->AddForce({0, 3, 0}, ForceMode::VelocityChange);
    context.Steps(50);
    const glm::vec3 position = body->transform()->position();
    EXPECT_EQ(position.y, 10);
    EXPECT_NEAR(position.x, 1, 1e-3);
    EXPECT_EQ(body->velocity().y, 0);
    EXPECT_EQ(body->angularVelocity().z, 0);
}

TEST(Rigidbody, GravityCanChangeWhileRunning) {
    PhysicsContext context;
    Rigidbody* body = Floating(context, "body", 1);
    body->useGravity = true;
    EXPECT_EQ(context.world.gravity(), PhysicsWorld::kDefaultGravity);
    context.world.SetGravity({5, 0, 0});
    context.Steps(50);  // one second
    // One second at 5 along x gives 5, and the zero on y shows that the new vector replaces the
    // default gravity and is not added to it.
    EXPECT_NEAR(body->velocity().x, 5, 1e-3);
    EXPECT_NEAR(body->velocity().y, 0, 1e-6);
}

TEST(Rigidbody, DragSlowsABodyDown) {
    PhysicsContext context;
    Rigidbody* body = Floating(context, "body", 1);
    // Expected is 10 / 1.02^50, about 3.715. Multiplying by 0.98 each step would give about 3.64,
    // outside the 0.05 tolerance, so the check tells the two damping rules apart.
    body->drag = 1;
    body->SetVelocity({10, 0, 0});
    context.Steps(50);
    // Each step keeps 1 / (1 + drag x step) of the velocity.
    EXPECT_NEAR(body->velocity().x, 10 * std::pow(1 / 1.02f, 50.0f), 0.05);
}

TEST(Rigidbody, BodyCarriedByAMovingParentFallsOnItsFreeAxesOnly) {
    PhysicsContext context;
    GameObject* container = context.Object("container", {0, 0, 0});
    GameObject* character = context.Object("character", {0, 20, 0}, container->transform());
    character->AddComponent<CapsuleCollider>();
    auto* body = character->AddComponent<Rigidbody>();
    body->constraints.freezePositionX = body->constraints.freezePositionZ = true;

    constexpr int kSteps = 50;
    for (int step = 1; step <= kSteps; ++step) {
        // The container moves 8 x 0.02 = 0.16 before each step and reaches z = 8 after 50. The
        // child's frozen axes must follow that while its free y axis goes on integrating the fall.
        container->transform()->SetPosition({0, 0, 8.0f * step * PhysicsContext::kStep});
        context.Steps(1);
    }
    const glm::vec3 position = character->transform()->position();
    EXPECT_NEAR(position.z, 8, 1e-4) << "it keeps up with its container";
    EXPECT_NEAR(position.x, 0, 1e-6);
    // Semi-implicit Euler: the fall after n steps is g dt^2 n(n+1)/2.
    const float fall = 9.81f * PhysicsContext::kStep * PhysicsContext::kStep * kSteps * (kSteps + 1) / 2;
    // The fall is 9.81 x 0.0004 x 1275, about 5.0, so the character ends near y = 15.
    EXPECT_NEAR(position.y, 20 - fall, 1e-2);
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-2);
    EXPECT_EQ(body->velocity().z, 0) << "being carried is not motion of its own";
}

TEST(Rigidbody, MovedByCodeKeepsItsVelocity) {
    PhysicsContext context;
    Rigidbody* body = Floating(context, "body", 1);
    body->SetVelocity({1, 0, 0});
    context.Steps(1);
    body->transform()->SetPosition({100, 0, 0});
    context.Steps(1);
    // The step starts from the new place and adds 1 x 0.02. A jump read as motion would show up as
    // a huge velocity instead.
    EXPECT_NEAR(body->transform()->position().x, 100.02f, 1e-4);
    EXPECT_NEAR(body->velocity().x, 1, 1e-5);
}

TEST(Rigidbody, ShapesRestAtTheirScaledSize) {
    struct Case {
        const char* shape;
        glm::vec3 scale;
        glm::vec3 eulerAngles;
        float restHeight;  // of the object's origin above the ground
    };
    // Ground top is at 0, so each height is the scaled half extent along world y. For example
    // "capsule x" has radius 0.5 x 3 = 1.5, and the pole, lying on its side, has radius 0.5 x 0.2
    // = 0.1.
    const Case cases[] = {
        {"box", {1, 2, 1}, {0, 0, 0}, 1},
        {"sphere", {2, 1, 1}, {0, 0, 0}, 1},            // the largest axis scales the radius
        {"capsule y", {1, 1, 1}, {0, 0, 0}, 1},         // height 2 includes the caps
        {"capsule x", {1, 3, 1}, {0, 0, 0}, 1.5f},      // the radius scales with y and z
        {"cylinder y", {1, 0.5f, 1}, {0, 0, 0}, 0.5f},  // the unit cylinder is 2 high
        {"cylinder on its side", {1, 1, 1}, {0, 0, 90}, 0.5f},
        {"cylinder z", {1, 1, 1}, {0, 0, 0}, 0.5f},
        {"cylinder pole", {0.2f, 1.5f, 0.2f}, {0, 0, 90}, 0.1f},  // a loose pole piece
    };
    for (const Case& c : cases) {
        PhysicsContext context;
        context.Box("ground", {0, -0.5f, 0}, {20, 1, 20});
        GameObject* object = context.Object(c.shape, {0, 3, 0});
        object->transform()->SetLocalScale(c.scale);
        object->transform()->SetEulerAngles(c.eulerAngles);
        const std::string shape = c.shape;
        if (shape == "box") object->AddComponent<BoxCollider>();
        if (shape == "sphere") object->AddComponent<SphereCollider>();
        if (shape == "capsule y") object->AddComponent<CapsuleCollider>();
        if (shape == "capsule x") {
            auto* capsule = object->AddComponent<CapsuleCollider>();
            capsule->SetDirection(0);
            capsule->SetRadius(0.5f);
            capsule->SetHeight(3);
        }
        // A prefix test, so all the cylinder cases get their collider here. It must come before
        // the next line, which looks that collider up.
        if (shape.rfind("cylinder", 0) == 0) object->AddComponent<CylinderCollider>();
        if (shape == "cylinder z") object->GetComponent<CylinderCollider>()->SetDirection(2);
        // With x and z rotation frozen, a landing shape can't tip or roll, so it keeps the pose
        // its height was worked out for.
        object->AddComponent<Rigidbody>()->constraints.freezeRotationX = true;
        object->GetComponent<Rigidbody>()->constraints.freezeRotationZ = true;
        context.Steps(150);
        EXPECT_NEAR(object->transform()->position().y, c.restHeight, 0.02) << c.shape;
    }
}

TEST(Rigidbody, ColliderFieldsChangedWhileRunningApplyAtTheNextStep) {
    PhysicsContext context;
    context.Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* box = context.Box("box", {0, 0.5f, 0}, {1, 1, 1}, true);
    auto* collider = box->GetComponent<BoxCollider>();
    context.Steps(50);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02);
    // The origin is still at 0.5 while the half height becomes 1.5, so the box starts 1 unit deep
    // in the ground and has to be pushed up to 1.5.
    collider->SetSize({1, 3, 1});
    context.Steps(50);
    EXPECT_NEAR(box->transform()->position().y, 1.5f, 0.02) << "the taller box stands on the ground";
    // The shape now spans from origin - 0.5 to origin + 2.5, so the origin comes to rest at 0.5
    // again.
    collider->SetCenter({0, 1, 0});
    context.Steps(50);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02) << "its shape moved up from its origin";
    collider->SetIsTrigger(true);
    context.Steps(50);
    EXPECT_LT(box->transform()->position().y, -1) << "as a trigger it holds nothing up";
}

TEST(Rigidbody, ContinuousCollisionStopsFastSmallBodies) {
    for (const bool continuous : {false, true}) {
        PhysicsContext context;
        context.Box("wall", {0, 0, 5}, {4, 4, 0.1f});
        GameObject* bullet = context.Object("bullet", {0, 0, 0});
        bullet->AddComponent<SphereCollider>()->SetRadius(0.05f);
        auto* body = bullet->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->continuousCollision = continuous;
        // Steps land at z = 3 and z = 6, on either side of a wall only 0.1 thick at z = 5, so
        // checks at the end of a step never see an overlap.
        body->SetVelocity({0, 0, 150});  // 3 units a step, 30 times its size
        context.Steps(5);
        const float z = bullet->transform()->position().z;
        if (continuous)
            EXPECT_LT(z, 5) << "swept into the wall, it stops there";
        else
            EXPECT_GT(z, 5) << "stepped straight through";
    }
}

TEST(Rigidbody, CollidersBelongToTheNearestBodyAboveThemAndTurnStaticWithout) {
    PhysicsContext context;
    context.Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* root = context.Object("root", {0, 5, 0});
    auto* rootBody = root->AddComponent<Rigidbody>();
    GameObject* arm = context.Object("arm", {1, 5, 0}, root->transform());
    auto* armCollider = arm->AddComponent<BoxCollider>();
    GameObject* hand = context.Object("hand", {2, 5, 0}, arm->transform());
    auto* handBody = hand->AddComponent<Rigidbody>();
    handBody->isKinematic = true;
    auto* handCollider = hand->AddComponent<SphereCollider>();
    context.Steps(1);
    // The arm has no body of its own and goes up to the root's, while the hand stops at the one on
    // its own object, even though the root lies further up.
    EXPECT_EQ(armCollider->attachedRigidbody(), rootBody);
    EXPECT_EQ(handCollider->attachedRigidbody(), handBody);

    context.scene.Destroy(rootBody);
    // Attachment is read again only after a step has run with the root's body gone. The arm's
    // collider then has to stay as a static one.
    context.Steps(1);
    EXPECT_EQ(armCollider->attachedRigidbody(), nullptr);
    const float armHeight = arm->transform()->position().y;
    context.Steps(20);
    EXPECT_EQ(arm->transform()->position().y, armHeight) << "a collider with no body above it stays put";
}

TEST(Rigidbody, StaticColliderMovedByCodeLetsWhatSleptOnItFall) {
    PhysicsContext context;
    GameObject* platform = context.Box("platform", {0, -0.5f, 0}, {2, 1, 2});
    GameObject* box = context.Box("box", {0, 0.5f, 0}, {1, 1, 1}, true);
    context.Steps(200);  // at rest long enough to fall asleep
    platform->transform()->SetPosition({10, -0.5f, 0});
    // A sleeping body is not simulated, so moving the platform has to wake the box. In 0.6 s of
    // free fall it drops about 1.8, well past the -0.5 limit.
    context.Steps(30);
    EXPECT_LT(box->transform()->position().y, -0.5f);
}

TEST(Rigidbody, ReparentedColliderJoinsItsNewBody) {
    PhysicsContext context;
    GameObject* body = context.Object("body", {0, 5, 0});
    auto* rigidbody = body->AddComponent<Rigidbody>();
    rigidbody->useGravity = false;
    GameObject* piece = context.Box("piece", {3, 5, 0}, {1, 1, 1});
    context.Steps(1);
    EXPECT_EQ(piece->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // The piece was static until now, and the body had no collider at all. After the change the
    // piece must travel with the body: 1 unit per second for 50 steps gives z = 1.
    piece->transform()->SetParent(body->transform());
    rigidbody->SetVelocity({0, 0, 1});
    context.Steps(50);
    EXPECT_EQ(piece->GetComponent<BoxCollider>()->attachedRigidbody(), rigidbody);
    EXPECT_NEAR(piece->transform()->position().z, 1, 1e-3) << "it moves with the body";
}

TEST(Rigidbody, KinematicMovePositionPushesDynamicBodies) {
    PhysicsContext context;
    context.Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* pusher = context.Box("pusher", {0, 1, 0}, {1, 2, 4}, true);
    auto* body = pusher->GetComponent<Rigidbody>();
    body->isKinematic = true;
    GameObject* crate = context.Box("crate", {2, 0.5f, 0}, {1, 1, 1}, true);
    for (int step = 1; step <= 50; ++step) {
        // Each target is 0.06 further on, which amounts to 3 units per second. The pusher's face
        // starts at 0.5 and the crate's at 1.5, so they meet after about 17 steps, and the final
        // face at 3.5 has carried the crate along.
        body->MovePosition({step * 0.06f, 1, 0});
        context.Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 3, 1e-4);
    EXPECT_GT(crate->transform()->position().x, 3.4f) << "the crate was shoved ahead";
}

TEST(Rigidbody, ComponentsEnabledBeforeTheWorldExistedJoinIt) {
    test::SceneContext context;
    GameObject* box = context.scene.CreateGameObject("box");
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    // Created after the components, so it has to find those already enabled. Being declared after
    // the context, it is also destroyed first, while the loop it was given still exists.
    PhysicsWorld world(context.loop);
    EXPECT_EQ(PhysicsWorld::Instance(), &world);
    context.Frames(10, 0.02f);
    // Ten steps of gravity give a fall of about 0.22, so passing -0.1 shows the box really is
    // simulated.
    EXPECT_LT(box->transform()->position().y, -0.1f);
}

}  // namespace
}  // namespace eq
