#include "engine/physics/bullet/RayQuery.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/core/GameObject.h"
#include "engine/physics/bullet/ObjectSync.h"

namespace eq::physics {
namespace {

// Bullet needs an end point; "as far as it goes" stops here, well past any level.
constexpr float kLongestRay = 1e5f;

// Collects hits collider by collider (a body's parts one at a time), skipping the ones the query
// leaves out, so a body's part on an excluded layer never hides the part or object behind it.
class Collector : public btCollisionWorld::RayResultCallback {
public:
    Collector(const ObjectSync& objects, const RayQuery& query, float length, bool all,
              std::vector<RaycastHit>& hits)
        : hits(hits), objects_(objects), query_(query), length_(length), all_(all) {}

    bool needsCollision(btBroadphaseProxy*) const override { return true; }  // filtered per collider below

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderProxy* proxy = objects_.ColliderAt(*result.m_collisionObject, part);
        if (!proxy || !Counts(*proxy->collider)) return m_closestHitFraction;
        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorldSpace) normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
        const float distance = result.m_hitFraction * length_;
        RaycastHit hit{proxy->collider, query_.origin + glm::normalize(query_.direction) * distance,
                       glm::normalize(ToGlm(normal)), distance};
        if (all_) {
            hits.push_back(hit);
        } else {
            hits.assign(1, hit);
            m_closestHitFraction = result.m_hitFraction;  // lets Bullet skip anything further
        }
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction;
    }

    std::vector<RaycastHit>& hits;

private:
    bool Counts(const Collider& collider) const {
        if (collider.IsDestroyed() || !collider.isActiveAndEnabled()) return false;
        if (collider.isTrigger() && !query_.hitTriggers) return false;
        return (query_.layerMask & LayerBit(collider.gameObject()->layer())) != 0;
    }

    const ObjectSync& objects_;
    const RayQuery& query_;
    float length_;
    bool all_;
};

}  // namespace

void CastRay(const btCollisionWorld& world, const ObjectSync& objects, const RayQuery& query, bool all,
             std::vector<RaycastHit>& hits) {
    hits.clear();
    const float directionLength = glm::length(query.direction);
    if (!(directionLength > 0) || !(query.maxDistance > 0)) return;
    const float length = std::min(query.maxDistance, kLongestRay);
    const glm::vec3 end = query.origin + query.direction / directionLength * length;
    Collector collector(objects, query, length, all, hits);
    world.rayTest(ToBt(query.origin), ToBt(end), collector);
    // Insertion sort: stable, and unlike stable_sort it needs no buffer; a ray meets only a few.
    for (std::size_t i = 1; i < hits.size(); ++i) {
        const RaycastHit hit = hits[i];
        std::size_t j = i;
        for (; j > 0 && hits[j - 1].distance > hit.distance; --j) hits[j] = hits[j - 1];
        hits[j] = hit;
    }
}

}  // namespace eq::physics
