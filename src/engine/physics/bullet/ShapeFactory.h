#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "engine/physics/ColliderShape.h"

class btCollisionShape;

namespace eq::physics {

// Builds the Bullet shape of a collider scaled by its transform's lossy scale. Negative sizes count
// by their size; sizes below kMinExtent and a direction outside 0-2 (logged, read as y) fall back so
// Bullet never sees a degenerate shape.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const glm::vec3& scale);

inline constexpr float kMinExtent = 1e-4f;

}  // namespace eq::physics
