#pragma once
#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace eq {

// Whether a query counts trigger colliders; UseGlobal asks PhysicsWorld::queriesHitTriggers.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

inline constexpr std::uint32_t LayerBit(int layer) {
    return 1u << layer;
}
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// Colliders on this layer are left out of queries with the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kDefaultRaycastLayers = ~LayerBit(kIgnoreRaycastLayer);
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// Where a ray met a collider. Valid until colliders change.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};  // of the surface hit, in world space
    float distance = 0;   // from the ray's origin

    Rigidbody* rigidbody() const { return collider->attachedRigidbody(); }
    Transform* transform() const { return collider->transform(); }
};

}  // namespace eq
