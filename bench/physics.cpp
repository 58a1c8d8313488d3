#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "BareWorld.h"
#include "engine/core/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace eq;

constexpr float kStep = 0.02f;
constexpr float kRailLength = 20;

// Carries the character along the rails and back to their start before they end, so the run can
// go on for as many steps as the benchmark takes.
struct Runner : Component {
    void FixedUpdate() override {
        const float z = transform()->position().z + 8 * kStep;
        transform()->SetPosition({0, 0, z > kRailLength - 4 ? 0 : z});
    }
};

GameObject* Place(Scene& scene, const char* name, const glm::vec3& position, Transform* parent = nullptr) {
    GameObject* object = scene.CreateGameObject(name, parent);
    object->transform()->SetPosition(position);
    return object;
}

// The character hanging from its pole on two rails, carried by its container, over the ground,
// with 200 more static colliders around the track (walls, posts and coins, some in its path).
void BuildTrack(Scene& scene) {
    auto* ground = Place(scene, "ground", {0, -12, 0})->AddComponent<BoxCollider>();
    ground->SetSize({40, 1, 200});
    for (const float x : {-1.2f, 1.2f}) {
        auto* rail = Place(scene, "rail", {x, 0, kRailLength / 2})->AddComponent<CylinderCollider>();
        rail->SetRadius(0.05f);
        rail->SetHeight(kRailLength);
        rail->SetDirection(2);
    }
    for (int i = 0; i < 200; ++i) {
        const float z = static_cast<float>(i % 50) * 0.4f;
        const float side = i % 2 ? 1.0f : -1.0f;
        switch (i % 4) {
            case 0:
                Place(scene, "wall", {side * 4, -1, z})->AddComponent<BoxCollider>();
                break;
            case 1:
                Place(scene, "post", {side * 3, -2, z})->AddComponent<CylinderCollider>();
                break;
            case 2:
                Place(scene, "stone", {side * 5, -3, z})->AddComponent<SphereCollider>();
                break;
            default: {
                auto* coin = Place(scene, "coin", {0, -1, z})->AddComponent<SphereCollider>();
                coin->SetRadius(0.2f);
                coin->SetIsTrigger(true);
            }
        }
    }

    GameObject* container = Place(scene, "CharacterContainer", {0, 0, 0});
    container->AddComponent<Runner>();
    GameObject* character = Place(scene, "Player", {0, 0.5f, 0}, container->transform());
    character->SetLayer(8);
    auto* capsule = character->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.6f);
    capsule->SetCenter({0, -1, 0});
    auto* body = character->AddComponent<Rigidbody>();
    body->constraints = {true, false, true, true, true, true};
    GameObject* pole = Place(scene, "Pole", {0, 0.5f, 0}, character->transform());
    pole->SetLayer(8);
    auto* poleCapsule = pole->AddComponent<CapsuleCollider>();
    poleCapsule->SetRadius(0.05f);
    poleCapsule->SetHeight(3);
    poleCapsule->SetDirection(0);
}

// One physics step of the track: both syncs, the Bullet step, the pull and the contacts.
void BM_PhysicsStepTrackWith200Statics(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    GameLoop loop(scene);
    PhysicsWorld world(loop);
    BuildTrack(scene);
    loop.RunFrames(100, kStep);  // landed on the rails and sliding
    for (auto _ : state) {
        world.BeforeFixedStep(kStep);
        scene.FixedUpdate();
        world.AfterFixedStep(kStep);
    }
}
BENCHMARK(BM_PhysicsStepTrackWith200Statics)->Unit(benchmark::kMicrosecond);

double Median(std::vector<double> values) {
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The same track's step against a plain Bullet world of the same bodies, copied once the character
// has landed, the two stepped by turns in one run so the machine's load falls on both alike. The
// time reported is the engine's median step; the counters give the bare step, the ratio and how many
// colliders the syncs read a step (those the carried character moves).
void BM_TrackStepAgainstBareBullet(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Time::Reset();
    Scene scene;
    GameLoop loop(scene);
    PhysicsWorld world(loop);
    BuildTrack(scene);
    loop.RunFrames(100, kStep);
    bench::BareWorld bare(scene, world.gravity(), kStep);
    std::vector<double> engine;
    std::vector<double> plain;
    const std::uint64_t readBefore = world.collidersRead();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        world.BeforeFixedStep(kStep);
        scene.FixedUpdate();
        world.AfterFixedStep(kStep);
        const Clock::time_point middle = Clock::now();
        bare.Step(kStep);
        const Clock::time_point end = Clock::now();
        engine.push_back(std::chrono::duration<double>(middle - start).count());
        plain.push_back(std::chrono::duration<double>(end - middle).count());
        state.SetIterationTime(engine.back());
    }
    const double engineStep = Median(engine);
    const double bareStep = Median(plain);
    state.counters["engine_step_us"] = engineStep * 1e6;
    state.counters["bare_step_us"] = bareStep * 1e6;
    state.counters["engine_over_bare"] = engineStep / bareStep;
    state.counters["colliders"] = bare.colliders();
    state.counters["colliders_read_per_step"] =
        static_cast<double>(world.collidersRead() - readBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TrackStepAgainstBareBullet)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
