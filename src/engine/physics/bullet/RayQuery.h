#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/RaycastHit.h"

class btCollisionWorld;

namespace eq::physics {

class ObjectSync;

struct RayQuery {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // need not be unit length
    float maxDistance = kInfiniteDistance;
    std::uint32_t layerMask = kAllLayers;
    bool hitTriggers = true;
};

// The colliders the ray meets, nearest first; only the nearest one unless `all` is set. A ray
// starting inside a collider does not report that collider. Written over `hits`, so a caller that
// keeps the list casts without allocating.
void CastRay(const btCollisionWorld& world, const ObjectSync& objects, const RayQuery& query, bool all,
             std::vector<RaycastHit>& hits);

}  // namespace eq::physics
