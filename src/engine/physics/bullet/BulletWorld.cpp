#include "engine/physics/bullet/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/bullet/BulletMemory.h"
#include "engine/physics/bullet/CollisionFilter.h"

namespace eq::physics {
namespace {

// Resting contacts settle this deep instead of at exactly zero, so a body lying on another keeps a
// negative contact distance from step to step and its contact never flickers.
constexpr float kLinearSlop = 0.005f;

void FilteringNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info) {
    const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (ShouldTestPair(a, b)) return btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    // A pair that stops colliding must not leave old points for the solver or the contact reader.
    if (pair.m_algorithm) {
        thread_local btManifoldArray manifolds;  // its room is kept from pair to pair
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }
}

template <class Visit>
void ForEachManifoldOf(btCollisionDispatcher& dispatcher, const btCollisionObject& object, Visit visit) {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getBody0() == &object)
            visit(*manifold, *manifold->getBody1());
        else if (manifold->getBody1() == &object)
            visit(*manifold, *manifold->getBody0());
    }
}

[[maybe_unused]] const bool g_bulletMemory = [] {
    BulletMemory::Install();
    return true;
}();

}  // namespace

btDefaultCollisionConstructionInfo BulletWorld::PoolSizes() {
    // The bot touched at most 8 pairs at once over twelve levels; Bullet's default of 4096 of each
    // kept 4 MB resident and took a headless start-up 2 ms to fill.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

BulletWorld::BulletWorld() {
    dispatcher_.setNearCallback(FilteringNearCallback);
    // Bullet offers one process-wide hook for the parts of compound shapes; every world sets the same.
    gCompoundChildShapePairCallback = ShouldTestParts;
    gCompoundCompoundChildShapePairCallback = ShouldTestParts;
    world_.setForceUpdateAllAabbs(false);
    world_.getSolverInfo().m_linearSlop = kLinearSlop;
}

BulletWorld::~BulletWorld() = default;

void BulletWorld::Step(float seconds) {
    // No substep limit: Bullet takes exactly one step of this length, with no accumulator of its own.
    world_.stepSimulation(seconds, 0);
}

void BulletWorld::ForgetContacts(const btCollisionObject& object) {
    ForEachManifoldOf(dispatcher_, object, [](btPersistentManifold& manifold, const btCollisionObject&) {
        manifold.clearManifold();
    });
}

void BulletWorld::ForgetAllContacts() {
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i)
        dispatcher_.getManifoldByIndexInternal(i)->clearManifold();
}

void BulletWorld::WakeTouching(const btCollisionObject& object) {
    ForEachManifoldOf(dispatcher_, object, [](btPersistentManifold&, const btCollisionObject& other) {
        if (!other.isStaticOrKinematicObject()) other.activate();
    });
}

}  // namespace eq::physics
