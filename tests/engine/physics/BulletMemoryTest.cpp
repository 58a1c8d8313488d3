#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/physics/bullet/BulletMemory.h"

namespace eq::physics {
namespace {

// Blocks of every kind of size come back aligned and whole; freed ones of a kept size are handed out
// again without the heap, larger ones go back to it.
TEST(BulletMemoryTest, FreedBlocksOfAKeptSizeAreUsedAgainAndLargerOnesComeFromTheHeap) {
    struct Case {
        std::size_t bytes;
        bool kept;
    };
    const Case cases[] = {
        {1, true},
        {16, true},
        {17, true},
        {2000, true},
        {2049, true},
        {100000, true},
        {BlockPool::kLargestKept - 40, true},  // Bullet asks for room to align it as well
        {BlockPool::kLargestKept + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::vector<void*> blocks;
        for (int round = 0; round < 2; ++round) {
            const long before = BulletMemory::HeapAllocations();
            for (int i = 0; i < 4; ++i) {
                void* block = btAlignedAlloc(c.bytes, 16);
                ASSERT_NE(block, nullptr);
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
                std::memset(block, 0xab, c.bytes);
                blocks.push_back(block);
            }
            for (void* block : blocks) btAlignedFree(block);
            blocks.clear();
            const long taken = BulletMemory::HeapAllocations() - before;
            if (round == 1) {
                EXPECT_EQ(taken, c.kept ? 0 : 4);
            }
        }
    }
}

// A world that has been through a scene (bodies added, stepped while they fall and touch, taken out
// again) goes through it again without taking anything from the heap.
TEST(BulletMemoryTest, AWorldGoingThroughTheSameSceneAgainTakesNothingFromTheHeap) {
    // A plain Bullet world: the engine's own filters pairs by the components behind the bodies.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity({0, -9.81f, 0});
    btBoxShape groundShape({5, 0.5f, 5});
    btSphereShape ballShape(0.5f);
    const auto scene = [&] {
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        bodies.push_back(std::make_unique<btRigidBody>(0, nullptr, &groundShape));
        btVector3 inertia;
        ballShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < 5; ++i) {
            bodies.push_back(std::make_unique<btRigidBody>(1, nullptr, &ballShape, inertia));
            bodies.back()->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), {0.3f * static_cast<float>(i), 1.0f + 1.2f * i, 0}));
        }
        for (auto& body : bodies) world.addRigidBody(body.get());
        for (int step = 0; step < 120; ++step) world.stepSimulation(1.0f / 50, 0);
        const float lowest = bodies[1]->getWorldTransform().getOrigin().y();
        for (auto& body : bodies) world.removeRigidBody(body.get());
        return lowest;
    };
    EXPECT_NEAR(scene(), 1.0f, 0.05f) << "the lowest ball came to rest on the ground";
    const long before = BulletMemory::HeapAllocations();
    scene();
    EXPECT_EQ(BulletMemory::HeapAllocations() - before, 0);
}

}  // namespace
}  // namespace eq::physics
