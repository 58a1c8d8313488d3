/*
 * Checks ray queries against the physics world: which collider is reported, in what order and with
 * what hit data. Most tests shoot down through one shared stack whose three layers differ in layer
 * number and trigger state, so changing a mask, trigger mode or length moves the expected hit from
 * one to the next. Queries see colliders where the last step left them, which is why scenes are
 * stepped before the first ray.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestSupport.h"
#include "engine/physics/SphereCollider.h"

namespace eq {
namespace {

using test::PhysicsContext;

// A stack under a ray from (0, 10, 0) straight down: a box on layer 8 (top at 4.5), a trigger slab
// (top at 2.25) and the ground (top at 0).
struct Stack : PhysicsContext {
    // From the origin at y = 10 the tops lie at distances 5.5, 7.75 and 10, the numbers the
    // distance checks build on. Only "high" leaves layer 0.
    Stack() {
        Box("high", {0, 4, 0}, {1, 1, 1})->SetLayer(8);
        Box("zone", {0, 2, 0}, {3, 0.5f, 3})->GetComponent<BoxCollider>()->SetIsTrigger(true);
        Box("ground", {0, -0.5f, 0}, {10, 1, 10});
        Steps(1);  // colliders enter the simulation at the first step
    }
    static constexpr glm::vec3 kOrigin{0, 10, 0};
    static constexpr glm::vec3 kDown{0, -1, 0};
};

TEST(Raycast, LayerMaskTriggersAndDistanceChooseTheHit) {
    Stack stack;
    struct Case {
        std::uint32_t mask;
        QueryTriggers triggers;
        float maxDistance;
        const char* expected;  // null: no hit
    };
    // The two finite lengths bracket the 5.5 to the top of "high": 5.4 falls short and 5.6 reaches
    // it. UseGlobal finds the trigger here because the world setting still lets queries hit
    // triggers.
    const Case cases[] = {
        {kAllLayers, QueryTriggers::Collide, kInfiniteDistance, "high"},
        {~LayerBit(8), QueryTriggers::Collide, kInfiniteDistance, "zone"},
        {~LayerBit(8), QueryTriggers::UseGlobal, kInfiniteDistance, "zone"},
        {~LayerBit(8), QueryTriggers::Ignore, kInfiniteDistance, "ground"},
        {LayerBit(8), QueryTriggers::Collide, kInfiniteDistance, "high"},
        {~LayerBit(8) & ~LayerBit(0), QueryTriggers::Collide, kInfiniteDistance, nullptr},
        {kAllLayers, QueryTriggers::Collide, 5.4f, nullptr},
        {kAllLayers, QueryTriggers::Collide, 5.6f, "high"},
    };
    for (const Case& c : cases) {
        const auto hit = stack.world.Raycast(Stack::kOrigin, Stack::kDown, c.maxDistance, c.mask, c.triggers);
        SCOPED_TRACE(testing::Message() << "mask " << std::hex << c.mask << " max " << c.maxDistance);
        if (!c.expected) {
            EXPECT_FALSE(hit) << "hit " << hit->collider->gameObject()->name();
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->gameObject()->name(), c.expected);
    }
    stack.world.SetQueriesHitTriggers(false);
    // With no trigger mode passed, the query follows the world setting just turned off, so it goes
    // through "zone" to the ground.
    EXPECT_EQ(stack.world.Raycast(Stack::kOrigin, Stack::kDown, kInfiniteDistance, ~LayerBit(8))
                  ->collider->gameObject()
                  ->name(),
              "ground");
}

TEST(Raycast, HitGivesPointNormalAndDistance) {
    Stack stack;
    // The direction has length 3, yet the distance must come back as 5.5 in world units and not as
    // a multiple of that vector. The x offset shows that the point lies on the ray and not at the
    // box's centre.
    const auto hit = stack.world.Raycast({0.25f, 10, 0}, {0, -3, 0}, kInfiniteDistance, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3);
    EXPECT_NEAR(hit->point.x, 0.25f, 1e-4);
    EXPECT_NEAR(hit->point.y, 4.5f, 1e-3);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4);
    EXPECT_EQ(hit->rigidbody(), nullptr);
}

TEST(Raycast, AllHitsComeNearestFirst) {
    Stack stack;
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> found;
        for (const RaycastHit& hit : hits) found.push_back(hit.collider->gameObject()->name());
        return found;
    };
    const auto hits = stack.world.RaycastAll(Stack::kOrigin, Stack::kDown, kInfiniteDistance, kAllLayers);
    EXPECT_EQ(names(hits), (std::vector<std::string>{"high", "zone", "ground"}));
    // Strictly increasing distances also rule out the same surface being listed twice.
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    EXPECT_EQ(names(stack.world.RaycastAll(Stack::kOrigin, Stack::kDown, kInfiniteDistance, kAllLayers,
                                           QueryTriggers::Ignore)),
              (std::vector<std::string>{"high", "ground"}));
}

TEST(Raycast, ExcludedPartOfABodyDoesNotHideItsOtherPart) {
    PhysicsContext context;
    GameObject* body = context.Object("body", {0, 0, 0});
    body->AddComponent<Rigidbody>()->useGravity = false;
    body->AddComponent<BoxCollider>();
    GameObject* hat = context.Object("hat", {0, 1, 0}, body->transform());
    hat->AddComponent<BoxCollider>();
    hat->SetLayer(8);
    context.Steps(1);

    // Both boxes belong to one rigidbody and the ray meets the hat first, at y = 1.5. The mask has
    // to drop that part alone and go on to the body's box at y = 0.5; filtering the rigidbody as a
    // whole would lose the hit.
    const auto hit = context.world.Raycast({0, 10, 0}, {0, -1, 0}, kInfiniteDistance, ~LayerBit(8));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject(), body);
    EXPECT_EQ(hit->rigidbody(), body->GetComponent<Rigidbody>());
    EXPECT_EQ(context.world.Raycast({0, 10, 0}, {0, -1, 0})->collider->gameObject(), hat);
}

TEST(Raycast, FindsStaticCollidersWhereCodeMovedThem) {
    PhysicsContext context;
    GameObject* plank = context.Box("plank", {0, 0, 0}, {1, 0.2f, 1});
    context.Steps(1);
    plank->transform()->SetPosition({5, 0, 0});
    EXPECT_TRUE(context.world.Raycast({0, 5, 0}, {0, -1, 0})) << "until the next step it is where it was";
    context.Steps(1);
    EXPECT_FALSE(context.world.Raycast({0, 5, 0}, {0, -1, 0}));
    EXPECT_TRUE(context.world.Raycast({5, 5, 0}, {0, -1, 0}));
}

TEST(Raycast, DegenerateRaysAndLeftCollidersHitNothing) {
    Stack stack;
    // A zero direction can't be normalized, so it must count as a miss and not produce NaN. Zero
    // and negative lengths are misses too.
    EXPECT_FALSE(stack.world.Raycast(Stack::kOrigin, {0, 0, 0}));
    EXPECT_FALSE(stack.world.Raycast(Stack::kOrigin, Stack::kDown, 0));
    EXPECT_FALSE(stack.world.Raycast(Stack::kOrigin, Stack::kDown, -1));
    // Disabled colliders drop out at once, before Bullet lets go of them at the next step.
    stack.scene.Find("high")->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(stack.world.Raycast(Stack::kOrigin, Stack::kDown)->collider->gameObject()->name(), "zone");
    // A ray starting inside a collider does not report it.
    EXPECT_FALSE(stack.world.Raycast({0, -0.5f, 0}, Stack::kDown));
}

}  // namespace
}  // namespace eq
