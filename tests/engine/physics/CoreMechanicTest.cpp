#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsTestSupport.h"

namespace eq {
namespace {

using test::PhysicsContext;

constexpr int kOwnLayer = 8;
constexpr float kRailLength = 20;

// Carries its object forward along z every frame, as the character's container is.
struct Runner : Component {
    float speed = 8;
    void Update() override { transform()->Translate({0, 0, speed * Time::deltaTime()}); }
};

// At the first step, casts a ray down onto the character from above, against every layer and
// against every layer but the character's own.
struct RayProbe : Component {
    std::optional<RaycastHit> own, ground;
    void FixedUpdate() override {
        if (own || ground) return;
        const glm::vec3 above = transform()->position() + glm::vec3(0, 5, 0);
        PhysicsWorld& world = *PhysicsWorld::For(scene());
        own = world.Raycast(above, {0, -1, 0}, kInfiniteDistance, kAllLayers);
        ground = world.Raycast(above, {0, -1, 0}, kInfiniteDistance, ~LayerBit(kOwnLayer));
    }
};

struct StepClock : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// The game in miniature: a character hanging from its pole, carried along two rails by its
// container, with a death zone past the rails' end and the ground far below.
struct Track : PhysicsContext {
    Track() {
        clock = Object("clock", {0, 0, 0})->AddComponent<StepClock>();
        Box("ground", {0, -12, 50}, {40, 1, 200});
        for (const float x : {-1.2f, 1.2f}) {
            GameObject* rail = Object(x < 0 ? "RailLeft" : "RailRight", {x, 0, kRailLength / 2});
            rail->SetTag("Rail");
            auto* cylinder = rail->AddComponent<CylinderCollider>();
            cylinder->SetRadius(0.05f);
            cylinder->SetHeight(kRailLength);
            cylinder->SetDirection(2);
        }
        zone = Box("DeathZone", {0, -6, kRailLength + 25}, {20, 2, 50});
        zone->SetTag("DieCollider");
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);

        container = Object("CharacterContainer", {0, 0, 0});
        container->AddComponent<Runner>();
        player = Object("Player", {0, 2, 0}, container->transform());
        player->SetTag("Player");
        player->SetLayer(kOwnLayer);
        auto* capsule = player->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.6f);
        capsule->SetCenter({0, -1, 0});
        body = player->AddComponent<Rigidbody>();
        probe = player->AddComponent<RayProbe>();
        RigidbodyConstraints& frozen = body->constraints;
        frozen.freezePositionX = frozen.freezePositionZ = true;
        frozen.freezeRotationX = frozen.freezeRotationY = frozen.freezeRotationZ = true;
        GameObject* pole = Object("Pole", {0, 2, 0}, player->transform());
        pole->SetLayer(kOwnLayer);
        auto* poleCapsule = pole->AddComponent<CapsuleCollider>();
        poleCapsule->SetRadius(0.05f);
        poleCapsule->SetHeight(3);
        poleCapsule->SetDirection(0);
    }

    StepClock* clock = nullptr;
    GameObject* zone = nullptr;
    GameObject* container = nullptr;
    GameObject* player = nullptr;
    Rigidbody* body = nullptr;
    RayProbe* probe = nullptr;
};

struct Heard {
    std::string call;
    int step;
};

std::vector<int> StepsOf(const std::vector<Heard>& heard, const std::string& call) {
    std::vector<int> steps;
    for (const Heard& entry : heard)
        if (entry.call == call) steps.push_back(entry.step);
    return steps;
}

TEST(CoreMechanic, PoleLandsSlidesAlongTheRailsAndFallsIntoTheDeathZone) {
    std::vector<std::string> playerCalls, zoneCalls;
    std::vector<Heard> heard;
    Track track;
    track.Watch(track.player, playerCalls, "player")->react = [&](const std::string&) {
        heard.push_back({playerCalls.back(), track.clock->steps});
    };
    track.Watch(track.zone, zoneCalls, "zone");

    track.Frames(2);  // 60 frames a second, 50 steps: the first step
    ASSERT_EQ(track.clock->steps, 1);
    // During a step the simulation has the character where its container carried it, so rays cast
    // there see its colliders, which stand in the way unless their layer is left out.
    ASSERT_TRUE(track.probe->own);
    EXPECT_EQ(track.probe->own->collider->gameObject()->name(), "Pole");
    ASSERT_TRUE(track.probe->ground);
    EXPECT_EQ(track.probe->ground->collider->gameObject()->name(), "ground");
    EXPECT_NEAR(track.probe->ground->point.y, -11.5f, 1e-3);

    track.Frames(60);  // one second: landed and sliding
    EXPECT_NEAR(track.player->transform()->position().y, 0.1f, 0.01) << "the pole rests on the rails";
    EXPECT_NEAR(track.player->transform()->position().z, track.container->transform()->position().z, 1e-4);
    track.Frames(5 * 60);  // past the rails' end at 2.5 s, down through the zone onto the ground

    for (const char* rail : {"RailLeft", "RailRight"}) {
        SCOPED_TRACE(rail);
        const std::string name = std::string("(") + rail + ")";
        const std::vector<int> enters = StepsOf(heard, "player.CollisionEnter" + name);
        const std::vector<int> exits = StepsOf(heard, "player.CollisionExit" + name);
        ASSERT_EQ(enters.size(), 1u) << "the pole lands once";
        ASSERT_EQ(exits.size(), 1u) << "and leaves once, where the rails end";
        std::vector<int> expectedStays;
        for (int step = enters[0] + 1; step < exits[0]; ++step) expectedStays.push_back(step);
        EXPECT_EQ(StepsOf(heard, "player.CollisionStay" + name), expectedStays)
            << "a stay at every step between";
        EXPECT_NEAR(exits[0] * PhysicsContext::kStep * 8, kRailLength, 0.5);
    }
    EXPECT_EQ(StepsOf(heard, "player.CollisionEnter(RailLeft)"),
              StepsOf(heard, "player.CollisionEnter(RailRight)"))
        << "both rails take the pole in the same step";

    // The zone hears each of the character's colliders come in once; the character hears it once per
    // collider.
    EXPECT_EQ(std::count(zoneCalls.begin(), zoneCalls.end(), "zone.TriggerEnter(Player)"), 1);
    EXPECT_EQ(std::count(zoneCalls.begin(), zoneCalls.end(), "zone.TriggerEnter(Pole)"), 1);
    EXPECT_EQ(std::count(playerCalls.begin(), playerCalls.end(), "player.TriggerEnter(DeathZone)"), 2);
    const auto firstZoneCall = std::find_if(heard.begin(), heard.end(), [](const Heard& h) {
        return h.call.find("DeathZone") != std::string::npos;
    });
    ASSERT_NE(firstZoneCall, heard.end());
    EXPECT_GT(firstZoneCall->step, StepsOf(heard, "player.CollisionExit(RailLeft)")[0])
        << "it falls after the rails";
    EXPECT_EQ(StepsOf(heard, "player.CollisionEnter(ground)").size(), 1u);
}

}  // namespace
}  // namespace eq
