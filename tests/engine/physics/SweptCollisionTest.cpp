#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsTestSupport.h"

namespace eq {
namespace {

using test::PhysicsContext;

constexpr float kRailY = 1.2f;
constexpr float kRailRadius = 0.07f;
constexpr float kPoleRadius = 0.06f;
constexpr float kPoleAbove = 0.75f;  // the pole's height over the body's origin
// Where the body's origin rests when its pole lies on the rails.
constexpr float kRestY = kRailY + kRailRadius + kPoleRadius - kPoleAbove;

// A body that only falls, carrying a long thin pole above its origin, dropped onto two thin rails:
// the pole is thinner than the distance it falls in one step at the speeds a high jump lands with.
struct PoleDrop : PhysicsContext {
    PoleDrop(bool continuous, float speed, float gapAtStart) {
        for (const float x : {-1.6f, 1.6f}) {
            auto* rail = Object("rail", {x, kRailY, 0})->AddComponent<CylinderCollider>();
            rail->SetRadius(kRailRadius);
            rail->SetHeight(6);
            rail->SetDirection(2);
        }
        player = Object("player", {0, kRestY + gapAtStart, 0});
        auto* capsule = player->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.25f);
        capsule->SetHeight(1);
        auto* pole = Object("pole", {0, kRestY + gapAtStart + kPoleAbove, 0}, player->transform())
                         ->AddComponent<CapsuleCollider>();
        pole->SetRadius(kPoleRadius);
        pole->SetHeight(4);
        pole->SetDirection(0);
        body = player->AddComponent<Rigidbody>();
        body->continuousCollision = continuous;
        RigidbodyConstraints& frozen = body->constraints;
        frozen.freezePositionX = frozen.freezePositionZ = true;
        frozen.freezeRotationX = frozen.freezeRotationY = frozen.freezeRotationZ = true;
        body->SetVelocity({0, -speed, 0});
    }

    GameObject* player = nullptr;
    Rigidbody* body = nullptr;
};

// Every landing speed from a soft one to well past a full jump, each met at every phase of a step.
std::vector<std::pair<float, float>> Landings() {
    std::vector<std::pair<float, float>> landings;
    for (const float speed : {3.0f, 6.5f, 7.0f, 7.5f, 8.0f, 8.5f, 10.0f, 14.0f})
        for (int phase = 0; phase < 8; ++phase)
            landings.emplace_back(speed,
                                  0.05f + speed * PhysicsContext::kStep * static_cast<float>(phase) / 8);
    return landings;
}

TEST(SweptCollision, ThinPoleLandsOnThinRailsAtEverySpeed) {
    int fellThrough = 0;
    for (const auto& [speed, gap] : Landings()) {
        PoleDrop drop(false, speed, gap);
        drop.Steps(30);
        if (drop.player->transform()->position().y < kRestY - 0.1f) ++fellThrough;
    }
    ASSERT_GT(fellThrough, 0) << "stepped one pose after another, some landings skip the rails";

    for (const auto& [speed, gap] : Landings()) {
        SCOPED_TRACE("speed " + std::to_string(speed) + ", gap " + std::to_string(gap));
        PoleDrop drop(true, speed, gap);
        drop.Steps(30);
        EXPECT_NEAR(drop.player->transform()->position().y, kRestY, 0.02) << "the pole rests on the rails";
    }
}

}  // namespace
}  // namespace eq
