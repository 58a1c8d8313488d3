/*
 * Stops a body that moved far in one step at the first obstacle on its way. SweepToFirstHit sweeps
 * the convex parts of the body one by one from the pose before the step to the pose after it, and
 * carries the smallest hit fraction from part to part. FirstHit decides for each sweep which
 * objects count and which hits are real approaches. If something was hit, the body is put back at
 * that fraction of its motion. The contacts consulted are those already held by the pair cache.
 */
#include "engine/physics/bullet/SweptMotion.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/CollisionFilter.h"
#include "engine/physics/bullet/Proxies.h"
#include "engine/physics/bullet/ShapeFactory.h"

namespace eq::physics {
namespace {

// Closing on a surface by less than this in a step is left to the step's contacts.
constexpr float kMinApproach = 1e-3f;

// The nearest hit of one part's sweep among the things the body may collide with.
class FirstHit : public btCollisionWorld::ConvexResultCallback {
public:
    FirstHit(const btRigidBody& self, const btCollisionShape& part, const btVector3& motion, float step,
             btOverlappingPairCache& pairs, btManifoldArray& manifolds)
        : self_(self), part_(part), motion_(motion), step_(step), pairs_(pairs), manifolds_(manifolds) {
        const btBroadphaseProxy* handle = self.getBroadphaseHandle();
        // The base class filters by these two fields, so the sweep must carry the body's own group
        // and mask to meet the same things the body does. The handle is read unchecked: the body
        // has to be in the world.
        m_collisionFilterGroup = handle->m_collisionFilterGroup;
        m_collisionFilterMask = handle->m_collisionFilterMask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ConvexResultCallback::needsCollision(proxy)) return false;
        const auto& other = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The body itself must be left out, since the sweep starts inside it. Objects without
        // contact response never block, so they must not stop it either.
        if (&other == &self_ || !other.hasContactResponse() || !ShouldTestPair(self_, other)) return false;
        const btCollisionShape* shape = other.getCollisionShape();
        if (!shape->isCompound() && !ShouldTestParts(&part_, shape)) return false;
        // Touching already: the step's contacts hold it.
        btBroadphasePair* pair =
            pairs_.findPair(const_cast<btBroadphaseProxy*>(self_.getBroadphaseHandle()), proxy);
        // Without a pair or an algorithm no contacts can exist between the two, so the object is
        // open to the sweep.
        if (!pair || !pair->m_algorithm) return true;
        // Bullet's algorithms append to this array, so what the last candidate left is cleared;
        // the storage is kept for reuse.
        manifolds_.resizeNoInitialize(0);
        pair->m_algorithm->getAllContactManifolds(manifolds_);
        // A manifold can exist with no points in it, so only actual points count as touching.
        for (int i = 0; i < manifolds_.size(); ++i)
            if (manifolds_[i]->getNumContacts() > 0) return false;
        return true;
    }

    // The fraction returned is the limit Bullet continues with, so an ignored hit returns the
    // current one unchanged and the search goes on.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject& other = *result.m_hitCollisionObject;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : other.getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Closing is the motion relative to the other object over the step. Falling 0.2 onto a
        // still floor gives a dot product of -0.2 and counts; if the floor also drops 0.2 in the
        // step, it gives 0 and is ignored.
        btVector3 closing = motion_;
        if (const btRigidBody* body = btRigidBody::upcast(&other))
            closing -= body->getLinearVelocity() * step_;
        if (normal.dot(closing) > -kMinApproach) return m_closestHitFraction;
        m_closestHitFraction = std::min(m_closestHitFraction, result.m_hitFraction);
        return m_closestHitFraction;
    }

private:
    const btRigidBody& self_;
    const btCollisionShape& part_;
    btVector3 motion_;
    float step_;
    btOverlappingPairCache& pairs_;
    btManifoldArray& manifolds_;
};

// Half the part's thinnest extent: moving less than that in a step, it cannot skip anything it
// could collide with.
float Thickness(const btCollisionShape& shape) {
    btVector3 low, high;
    // Measured in the part's own frame, so turning the body does not change the result.
    shape.getAabb(btTransform::getIdentity(), low, high);
    const btVector3 extent = high - low;
    // A box of 1 x 0.2 x 2 gives 0.1.
    return std::max(kMinExtent, 0.5f * extent[extent.minAxis()]);
}

}  // namespace

void SweepToFirstHit(BulletWorld& bullet, BodyProxy& proxy, float step) {
    btRigidBody& body = *proxy.body;
    const btTransform from = proxy.poseBeforeStep;
    const btTransform to = body.getWorldTransform();
    const btVector3 motion = to.getOrigin() - from.getOrigin();
    const btCollisionShape* shape = body.getCollisionShape();
    // A plain shape is handled as a single part with no offset, so one loop serves both cases.
    const auto* compound = shape->isCompound() ? static_cast<const btCompoundShape*>(shape) : nullptr;
    const int parts = compound ? compound->getNumChildShapes() : 1;
    btCollisionWorld& world = bullet.world();
    btManifoldArray manifolds;
    float fraction = 1;
    for (int i = 0; i < parts; ++i) {
        const btCollisionShape* part = compound ? compound->getChildShape(i) : shape;
        // The convex check also makes the cast below valid. The motion is that of the body's
        // origin, the same for each part.
        if (!part->isConvex() || motion.length() <= Thickness(*part)) continue;
        const btTransform local = compound ? compound->getChildTransform(i) : btTransform::getIdentity();
        FirstHit hit(body, *part, motion, step, *world.getPairCache(), manifolds);
        // Starting from the best fraction so far means a later part can only shorten the motion:
        // after a hit at 0.6, a second part matters only if it hits sooner, say at 0.4.
        hit.m_closestHitFraction = fraction;
        world.convexSweepTest(static_cast<const btConvexShape*>(part), from * local, to * local, hit,
                              world.getDispatchInfo().m_allowedCcdPenetration);
        fraction = hit.m_closestHitFraction;
    }
    // Still 1 means nothing was hit or no part needed a sweep, and the pose from the step stands.
    if (fraction >= 1) return;
    // Position and rotation stop at the same fraction: moving from x = 0 to x = 3 with a fraction
    // of 0.4 ends at x = 1.2, with 0.4 of the turn made.
    btTransform stopped(from.getRotation().slerp(to.getRotation(), fraction),
                        from.getOrigin() + motion * fraction);
    body.setWorldTransform(stopped);
    // Bullet derives the pose it hands to motion states from the interpolation transform, so
    // leaving it alone would bring the unstopped pose back.
    body.setInterpolationWorldTransform(stopped);
    // The body was moved by hand, so its broadphase box has to be refreshed or later queries would
    // look for it in the wrong place.
    world.updateSingleAabb(&body);
}

}  // namespace eq::physics
