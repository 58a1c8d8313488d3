#pragma once
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace eq::physics {

// Bullet's world and the parts it is assembled from, set up the way this engine steps it: one
// substep of the given length, pair filtering by ShouldTestPair, and bounding boxes refreshed only
// for what moves.
class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() { return world_; }
    const btDiscreteDynamicsWorld& world() const { return world_; }
    btCollisionDispatcher& dispatcher() { return dispatcher_; }

    void Step(float seconds);
    // Drops the contact points cached for an object whose shape changed under them.
    void ForgetContacts(const btCollisionObject& object);
    void ForgetAllContacts();
    // Wakes the bodies touching an object that code has moved, so none stays asleep in mid-air.
    void WakeTouching(const btCollisionObject& object);

private:
    // Bullet's pools of contact manifolds and pair algorithms; past them it allocates one at a time.
    static btDefaultCollisionConstructionInfo PoolSizes();

    btDefaultCollisionConfiguration configuration_{PoolSizes()};
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

}  // namespace eq::physics
