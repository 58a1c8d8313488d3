#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/assets/JsonReader.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"

namespace eq {
namespace {

using test::PhysicsContext;

constexpr float kMiss = -100;

// The top of what a ray straight down from above x hits, or kMiss.
float TopAt(PhysicsWorld& world, float x = 0) {
    const auto hit = world.Raycast({x, 10, 0}, {0, -1, 0});
    return hit ? hit->point.y : kMiss;
}

template <class T>
T& As(Collider& collider) {
    return static_cast<T&>(collider);
}

// What a live edit or a template read does: the fields written through a visit.
void ReadSizeAndCentre(Collider& collider) {
    std::vector<AssetError> errors;
    JsonReader reader("live edit", errors);
    ReadFields(nlohmann::json::parse(R"({"size": [1, 5, 1], "center": [0, 1, 0]})"),
               As<BoxCollider>(collider), reader);
    EXPECT_TRUE(errors.empty());
}

// A static collider changed after it has been stepped, through a setter or a live edit of its fields:
// rays still see the old shape until the next step, which shows Bullet the new one.
TEST(ColliderSync, AChangedStaticColliderReachesBulletAtTheNextStep) {
    struct Case {
        const char* change;
        std::function<Collider*(GameObject&)> make;
        float rayX;  // where the ray comes down
        float before;
        float after;
        std::function<void(Collider&)> set;
    };
    const auto box = [](GameObject& o) -> Collider* { return o.AddComponent<BoxCollider>(); };
    const auto sphere = [](GameObject& o) -> Collider* { return o.AddComponent<SphereCollider>(); };
    const auto capsule = [](GameObject& o) -> Collider* { return o.AddComponent<CapsuleCollider>(); };
    const auto cylinder = [](GameObject& o) -> Collider* { return o.AddComponent<CylinderCollider>(); };
    const std::vector<Case> cases = {
        {"box size", box, 0, 0.5f, 1.5f, [](Collider& c) { As<BoxCollider>(c).SetSize(glm::vec3(1, 3, 1)); }},
        {"centre", box, 0, 0.5f, 2.5f, [](Collider& c) { c.SetCenter(glm::vec3(0, 2, 0)); }},
        {"sphere radius", sphere, 0, 0.5f, 2, [](Collider& c) { As<SphereCollider>(c).SetRadius(2); }},
        {"capsule height", capsule, 0, 1, 3, [](Collider& c) { As<CapsuleCollider>(c).SetHeight(6); }},
        {"capsule direction", capsule, 0, 1, 0.5f,
         [](Collider& c) { As<CapsuleCollider>(c).SetDirection(0); }},
        {"cylinder radius", cylinder, 2, kMiss, 1, [](Collider& c) { As<CylinderCollider>(c).SetRadius(3); }},
        {"fields read into it", box, 0, 0.5f, 3.5f, ReadSizeAndCentre},
    };
    for (const Case& c : cases) {
        PhysicsContext context;
        Collider* collider = c.make(*context.Object("thing", {0, 0, 0}));
        context.Steps(3);
        ASSERT_NEAR(TopAt(context.world, c.rayX), c.before, 1e-3f) << c.change;
        c.set(*collider);
        EXPECT_NEAR(TopAt(context.world, c.rayX), c.before, 1e-3f) << c.change << ": not before a step";
        context.Steps(1);
        EXPECT_NEAR(TopAt(context.world, c.rayX), c.after, 1e-3f) << c.change;
    }
}

// A ball resting on a static box: the box made a trigger after some steps lets it through, and the
// touch goes on as a trigger's.
TEST(ColliderSync, ATriggerFlagSetAfterStepsChangesWhatTheBodyMeets) {
    PhysicsContext context;
    std::vector<std::string> calls;
    GameObject* floor = context.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    context.Watch(floor, calls, "floor");
    GameObject* ball = context.Object("ball", {0, 0.5f, 0});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    context.Steps(20);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    calls.clear();
    floor->GetComponent<BoxCollider>()->SetIsTrigger(true);
    context.Steps(40);
    EXPECT_LT(ball->transform()->position().y, -1) << "it fell through the trigger";
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().rfind("floor.Trigger", 0), 0u) << calls.front();
}

// What the syncs read, counted over a stretch of steps.
struct ReadCounter {
    PhysicsWorld& world;
    std::uint64_t start = world.collidersRead();
    std::uint64_t Reads() {
        const std::uint64_t now = world.collidersRead();
        const std::uint64_t reads = now - start;
        start = now;
        return reads;
    }
};

// Only colliders that joined, moved or changed are read before a step: a still scene costs the sync
// nothing, whatever its size, and one change costs one read.
TEST(ColliderSync, OnlyCollidersThatJoinedMovedOrChangedAreRead) {
    PhysicsContext context;
    constexpr int kStatics = 40;
    std::vector<GameObject*> walls;
    for (int i = 0; i < kStatics; ++i)
        walls.push_back(context.Box("wall", {static_cast<float>(i) * 2, 0, 5}, {1, 1, 1}));
    context.Box("ground", {0, -0.5f, 0}, {200, 1, 20});
    ReadCounter counter{context.world};
    context.Steps(1);
    EXPECT_EQ(counter.Reads(), static_cast<std::uint64_t>(kStatics + 1)) << "each placed once";
    context.Steps(20);
    EXPECT_EQ(counter.Reads(), 0u) << "nothing moved or changed";

    auto* wall = walls[7]->GetComponent<BoxCollider>();
    wall->SetSize(wall->size());
    context.Steps(1);
    EXPECT_EQ(counter.Reads(), 0u) << "a setter that changes nothing";

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"size", [&] { wall->SetSize(glm::vec3(2)); }},
        {"centre", [&] { wall->SetCenter(glm::vec3(0, 1, 0)); }},
        {"trigger", [&] { wall->SetIsTrigger(true); }},
        {"moved by code", [&] { walls[3]->transform()->SetPosition(glm::vec3(6, 3, 5)); }},
        {"two fields of one",
         [&] {
             wall->SetCenter(glm::vec3(0, 2, 0));
             wall->SetIsTrigger(false);
         }},
    };
    for (const Change& change : changes) {
        change.make();
        context.Steps(1);
        EXPECT_EQ(counter.Reads(), 1u) << change.what;
        context.Steps(5);
        EXPECT_EQ(counter.Reads(), 0u) << change.what << ", then still";
    }

    // A layer change is rare (an object set up as it is made): every collider's layer is read once.
    walls[0]->SetLayer(5);
    context.Steps(1);
    EXPECT_EQ(counter.Reads(), static_cast<std::uint64_t>(kStatics + 1)) << "every layer";
    context.Steps(5);
    EXPECT_EQ(counter.Reads(), 0u);

    // A body at rest costs nothing once it sleeps; waking it costs its collider again.
    GameObject* crate = context.Box("crate", {1, 0.5f, 0}, {1, 1, 1}, true);
    context.Steps(300);
    counter.Reads();
    context.Steps(20);
    EXPECT_EQ(counter.Reads(), 0u) << "the crate sleeps on the ground";
    crate->GetComponent<Rigidbody>()->AddForce({0, 300, 0});
    context.Steps(5);
    EXPECT_GT(counter.Reads(), 0u) << "pushed, it moves again";
    EXPECT_GT(crate->transform()->position().y, 0.6f);
}

// A collider's owner found again (a body added above a still static collider, or taken away) places
// it again at that step, though neither its fields nor its transform changed.
TEST(ColliderSync, ABodyAddedOrRemovedAboveAStillColliderTakesItInOrLetsItGoAtOnce) {
    PhysicsContext context;
    context.Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = context.Box("crate", {0, 3, 0}, {1, 1, 1});
    context.Steps(5);
    EXPECT_NEAR(TopAt(context.world), 3.5f, 1e-4f) << "static, it hangs in the air";
    auto* body = crate->AddComponent<Rigidbody>();
    context.Steps(1);
    EXPECT_LT(TopAt(context.world), 3.5f - 1e-3f) << "part of the body from its first step, it falls";
    context.Steps(100);
    EXPECT_NEAR(TopAt(context.world), 1, 0.02f) << "landed";
    context.scene.Destroy(body);
    context.Steps(2);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_NEAR(TopAt(context.world), 1, 0.02f) << "static again where it landed, without being moved";
}

}  // namespace
}  // namespace eq
