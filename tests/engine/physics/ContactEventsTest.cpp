/*
 * Runs small scenes step by step and checks which contact calls the watched objects receive, how
 * often and in what order. Each test places objects in a PhysicsContext, has Watch append strings
 * such as "box.CollisionEnter(ground)" to a Calls list, advances with Steps and compares the list,
 * often after Runs has folded repeats into one entry with a count. The lists are declared before
 * the context, so they outlive the watchers that write to them. Some tests also hook into a
 * delivery through react and change the scene from inside it.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/SphereCollider.h"

namespace eq {
namespace {

using test::PhysicsContext;
using test::Runs;
using Calls = std::vector<std::string>;

// Steps until `calls` records something; returns how many steps that took, or -1.
int StepsUntilCalled(PhysicsContext& context, const Calls& calls, int limit = 100) {
    for (int step = 1; step <= limit; ++step) {
        // The step comes before the check, so the result is at least 1, and a list that already
        // holds calls also gives 1.
        context.Steps(1);
        if (!calls.empty()) return step;
    }
    return -1;
}

// The box starts with its underside at 0.5 and the ground's top is at 0, so it falls before
// touching and the enter carries a real landing speed.
TEST(ContactEvents, LandingBoxEntersOnceStaysEveryStepAndExitsWhenLifted) {
    Calls groundCalls, boxCalls;
    PhysicsContext context;
    context.Watch(context.Box("ground", {0, -0.5f, 0}, {10, 1, 10}), groundCalls, "ground");
    GameObject* box = context.Box("box", {0, 1, 0}, {1, 1, 1}, true);
    test::ContactLog* log = context.Watch(box, boxCalls, "box");

    ASSERT_GT(StepsUntilCalled(context, boxCalls), 0) << "the box never landed";
    // Seen from the box: the ground pushes up, and was met from above.
    const Collision& landing = log->lastCollision;
    // The landing is a reference into the log, which the exit overwrites later, so these checks
    // must come before any further steps.
    ASSERT_FALSE(landing.contacts.empty());
    for (const ContactPoint& contact : landing.contacts) {
        EXPECT_NEAR(contact.normal.y, 1, 1e-3);
        EXPECT_LT(contact.separation, 0);
        EXPECT_NEAR(contact.point.y, 0, 0.02);
        EXPECT_EQ(contact.otherCollider->gameObject()->name(), "ground");
    }
    // Positive because it is the ground's velocity minus the box's, and the box is moving down.
    EXPECT_GT(landing.relativeVelocity.y, 1);
    EXPECT_EQ(landing.rigidbody, nullptr);

    // The enter used up the landing step, so these 100 steps give exactly 100 stays. A sleeping
    // box must go on reporting them, or the count below falls short.
    context.Steps(100);  // long enough to come to rest, and to fall asleep
    box->transform()->SetPosition({0, 5, 0});
    context.Steps(5);
    EXPECT_EQ(Runs(boxCalls), (Calls{"box.CollisionEnter(ground)", "box.CollisionStay(ground) x100",
                                     "box.CollisionExit(ground)"}));
    EXPECT_EQ(Runs(groundCalls), (Calls{"ground.CollisionEnter(box)", "ground.CollisionStay(box) x100",
                                        "ground.CollisionExit(box)"}));
    EXPECT_TRUE(log->lastCollision.contacts.empty()) << "an exit has no contact points";
}

// The zone spans y from -0.5 to 0.5 and the ball has radius 0.25, so they overlap while the ball's
// centre is between 0.75 and -0.75.
TEST(ContactEvents, TriggerReportsEnterStayExitAndLetsTheBodyThrough) {
    Calls calls;
    PhysicsContext context;
    GameObject* zone = context.Box("zone", {0, 0, 0}, {4, 1, 4});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    context.Watch(zone, calls, "zone");
    GameObject* ball = context.Object("ball", {0, 3, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
    ball->AddComponent<Rigidbody>();

    context.Steps(100);
    const std::vector<std::string> runs = Runs(calls);
    ASSERT_EQ(runs.size(), 3u) << testing::PrintToString(runs);
    EXPECT_EQ(runs[0], "zone.TriggerEnter(ball)");
    // The number of stays depends on the fall speed, so only the start of the entry is compared.
    // The "x" still demands more than one stay, since Runs writes a single call without a count.
    EXPECT_EQ(runs[1].rfind("zone.TriggerStay(ball) x", 0), 0u);
    EXPECT_EQ(runs[2], "zone.TriggerExit(ball)");
    EXPECT_LT(ball->transform()->position().y, -3) << "a trigger must not hold the ball up";
}

// The wall covers x from 2.75 to 3.25 and the sensor has the default radius of 0.5, so it should
// touch while the mover is between about 2.25 and 3.75, well inside the 6 units travelled.
TEST(ContactEvents, TriggerRidingOnAKinematicBodyMeetsStaticColliders) {
    Calls calls;
    PhysicsContext context;
    context.Box("wall", {3, 0, 0}, {0.5f, 2, 2});
    GameObject* mover = context.Object("mover", {0, 0, 0});
    auto* body = mover->AddComponent<Rigidbody>();
    body->isKinematic = true;
    GameObject* sensor = context.Object("sensor", {0, 0, 0}, mover->transform());
    sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
    context.Watch(mover, calls, "mover");  // the body's object hears its trigger's calls

    for (int step = 1; step <= 60; ++step) {
        // The target is worked out from the step number, not from the current position, so errors
        // cannot add up over the 60 steps.
        body->MovePosition({step * 0.1f, 0, 0});
        context.Steps(1);
    }
    EXPECT_NEAR(mover->transform()->position().x, 6, 1e-4) << "MovePosition carries the kinematic body";
    const std::vector<std::string> runs = Runs(calls);
    ASSERT_EQ(runs.size(), 3u) << testing::PrintToString(runs);
    EXPECT_EQ(runs[0], "mover.TriggerEnter(wall)");
    EXPECT_EQ(runs[2], "mover.TriggerExit(wall)");
}

// Heights of 0.49 sink the unit boxes 0.01 into the ground, so both pairs touch in the first step
// and their enters arrive in one delivery, where the order can be compared.
TEST(ContactEvents, DeliveryFollowsInstanceIdsThenColliderObjectThenBodyObject) {
    Calls calls;
    PhysicsContext context;
    context.Watch(context.Box("ground", {0, -0.5f, 0}, {10, 1, 10}), calls, "ground");
    // Created before "first", so its pair with the ground sorts first although named second.
    GameObject* second = context.Box("second", {2, 0.49f, 0}, {1, 1, 1}, true);
    context.Watch(second, calls, "second");
    GameObject* first = context.Object("first", {-2, 0.49f, 0});
    first->AddComponent<Rigidbody>();
    context.Watch(first, calls, "first");
    // The foot has a collider but no body of its own, so it belongs to the body on "first". That
    // is why both objects hear the same contact, the foot before "first".
    GameObject* foot = context.Object("foot", {-2, 0.49f, 0}, first->transform());
    foot->AddComponent<BoxCollider>();
    context.Watch(foot, calls, "foot");
    auto* muted = context.Watch(foot, calls, "muted");
    // A disabled watcher must stay silent, so no "muted" entry appears in the expected list.
    muted->SetEnabled(false);

    context.Steps(1);
    EXPECT_EQ(calls, (Calls{"ground.CollisionEnter(second)", "second.CollisionEnter(ground)",
                            "ground.CollisionEnter(foot)", "foot.CollisionEnter(ground)",
                            "first.CollisionEnter(ground)"}));
}

TEST(ContactEvents, ChangesMadeInsideCallbacksAreSafe) {
    enum class Change { DestroyOther, DisableOwnCollider, DestroyOwnBody, DestroyOwnObject };
    struct Case {
        Change change;
        Calls expected;  // the box's calls
    };
    const Case cases[] = {
        // The ground leaves at the end of the frame, and the box hears it go then.
        {Change::DestroyOther, {"box.CollisionEnter(ground)", "box.CollisionExit(ground)"}},
        // The collider leaves at once; the exit follows the enter within the same delivery.
        {Change::DisableOwnCollider, {"box.CollisionEnter(ground)", "box.CollisionExit(ground)"}},
        // Without its body the box is static, and static things do not touch each other.
        {Change::DestroyOwnBody, {"box.CollisionEnter(ground)", "box.CollisionExit(ground)"}},
        {Change::DestroyOwnObject, {"box.CollisionEnter(ground)"}},
    };
    for (const Case& c : cases) {
        Calls calls, groundCalls;
        PhysicsContext context;
        GameObject* ground = context.Box("ground", {0, -0.5f, 0}, {10, 1, 10});
        context.Watch(ground, groundCalls, "ground");
        GameObject* box = context.Box("box", {0, 0.49f, 0}, {1, 1, 1}, true);
        context.Watch(box, calls, "box")->react = [&, done = false](const std::string&) mutable {
            // The flag is set before the change is made, so a call delivered because of that
            // change returns here instead of making it again.
            if (std::exchange(done, true)) return;
            switch (c.change) {
                case Change::DestroyOther:
                    context.scene.Destroy(ground);
                    break;
                case Change::DisableOwnCollider:
                    box->GetComponent<BoxCollider>()->SetEnabled(false);
                    break;
                case Change::DestroyOwnBody:
                    context.scene.Destroy(box->GetComponent<Rigidbody>());
                    break;
                case Change::DestroyOwnObject:
                    context.scene.Destroy(box);
                    break;
            }
        };
        context.Steps(10);
        EXPECT_EQ(calls, c.expected) << "change " << static_cast<int>(c.change);
        // In the other three cases the ground survives, so it must hear the exit last, even when
        // the box was destroyed and hears none itself.
        if (c.change != Change::DestroyOther) {
            EXPECT_EQ(groundCalls.back(), "ground.CollisionExit(box)")
                << "change " << static_cast<int>(c.change);
        }
    }
}

// Early is created before late, so its pair with the ground is delivered first and its reaction
// runs while late's enter is still waiting. An exit without an enter would be as wrong as the
// enter itself.
TEST(ContactEvents, AColliderDisabledBeforeItsEnterWasDeliveredGetsNeither) {
    Calls calls;
    PhysicsContext context;
    context.Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* early = context.Box("early", {-2, 0.49f, 0}, {1, 1, 1}, true);
    GameObject* late = context.Box("late", {2, 0.49f, 0}, {1, 1, 1}, true);
    context.Watch(late, calls, "late");
    context.Watch(early, calls, "early")->react = [&](const std::string& call) {
        if (call == "CollisionEnter") late->GetComponent<BoxCollider>()->SetEnabled(false);
    };
    context.Steps(5);
    // Five steps give one enter and four stays for early, and no entry at all for late.
    EXPECT_EQ(Runs(calls), (Calls{"early.CollisionEnter(ground)", "early.CollisionStay(ground) x4"}));
}

// The first two steps give the enter and one stay, the next two give a single exit, and the step
// after reactivation gives a fresh enter, not a stay.
TEST(ContactEvents, DeactivatingAnObjectEndsItsContacts) {
    Calls calls;
    PhysicsContext context;
    context.Watch(context.Box("ground", {0, -0.5f, 0}, {10, 1, 10}), calls, "ground");
    GameObject* box = context.Box("box", {0, 0.49f, 0}, {1, 1, 1}, true);
    context.Steps(2);
    box->SetActive(false);
    context.Steps(2);
    box->SetActive(true);
    context.Steps(1);
    EXPECT_EQ(Runs(calls), (Calls{"ground.CollisionEnter(box)", "ground.CollisionStay(box)",
                                  "ground.CollisionExit(box)", "ground.CollisionEnter(box)"}));
}

TEST(ContactEvents, LayerMatrixKeepsLayersApart) {
    Calls calls;
    PhysicsContext context;
    context.world.SetLayerCollision(3, 4, false);
    GameObject* ground = context.Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    ground->SetLayer(3);
    GameObject* box = context.Box("box", {0, 1, 0}, {1, 1, 1}, true);
    box->SetLayer(4);
    context.Watch(box, calls, "box");
    context.Steps(50);
    EXPECT_TRUE(calls.empty());
    EXPECT_LT(box->transform()->position().y, -1) << "layers that do not collide pass through";
    // The pair was set as (3, 4) and is read as (4, 3), so the matrix must be symmetric. Layer 3
    // against itself keeps its default.
    EXPECT_FALSE(context.world.GetLayerCollision(4, 3));
    EXPECT_TRUE(context.world.GetLayerCollision(3, 3));
}

// The foot's underside is 1.5 below the body's centre and the body's own box reaches 0.5 below it,
// so the resting height tells which part carries the weight: 1.5 for the foot, 0.5 for the box.
TEST(ContactEvents, LayerMatrixFiltersEachPartOfABody) {
    Calls calls;
    PhysicsContext context;
    context.world.SetLayerCollision(3, 4, false);
    context.Box("ground", {0, -0.5f, 0}, {10, 1, 10})->SetLayer(3);
    GameObject* body = context.Box("body", {0, 3, 0}, {1, 1, 1}, true);
    // Without these locks the body could tip over while standing on the narrow foot, and the
    // resting heights would no longer hold.
    body->GetComponent<Rigidbody>()->constraints.freezeRotationX = true;
    body->GetComponent<Rigidbody>()->constraints.freezeRotationZ = true;
    GameObject* foot = context.Box("foot", {0, 2, 0}, {0.5f, 1, 0.5f});
    foot->transform()->SetParent(body->transform());
    foot->SetLayer(4);
    context.Watch(body, calls, "body");
    context.Steps(100);
    EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.02) << "the foot sinks in; the body's own box holds";
    // Every call after the first must be a stay, so an extra exit or a second enter breaks the
    // match whatever the total.
    EXPECT_EQ(Runs(calls), (Calls{"body.CollisionEnter(ground)",
                                  "body.CollisionStay(ground) x" + std::to_string(calls.size() - 1)}));

    // The foot moved to a layer that collides stands on the ground; moved back, it lets go at once.
    foot->SetLayer(0);
    // At rest the foot is buried in the ground, so the body is lifted to let the foot land from
    // above.
    body->transform()->SetPosition({0, 3, 0});
    context.Steps(100);
    ASSERT_NEAR(body->transform()->position().y, 1.5f, 0.02);
    foot->SetLayer(4);
    context.Steps(50);
    EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.02);
}

}  // namespace
}  // namespace eq
