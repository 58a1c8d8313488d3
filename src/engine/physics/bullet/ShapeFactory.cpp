/*
 * Turns a collider description and a scale into a Bullet box, sphere, capsule or cylinder, with
 * the scale worked into the dimensions. BuildShape picks the kind and passes each final size
 * through Extent. For the two long round kinds the direction is checked first, because it is then
 * used as an index into the scale. Capsule and Cylinder last translate one radius and full height
 * into what each Bullet class expects.
 */
#include "engine/physics/bullet/ShapeFactory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <glm/common.hpp>

#include "engine/core/Log.h"

namespace eq::physics {
namespace {

// Drops the sign before applying the floor, so -2 gives 2 and 0 gives 0.0001.
float Extent(float value) {
    return std::max(std::abs(value), kMinExtent);
}

int CheckedDirection(int direction) {
    if (direction >= 0 && direction <= 2) return direction;
    Log::Error("Collider: direction " + std::to_string(direction) + " is not 0 (x), 1 (y) or 2 (z); using y");
    return 1;
}

// The scale across a round shape's long axis: the larger of the other two, as the usual engines do.
float CrossScale(const glm::vec3& scale, int direction) {
    const glm::vec3 s = glm::abs(scale);
    // The remainder wraps round to the other two axes: direction 1 reads z and x, so a scale of
    // (1, 2, 3) gives 3.
    return std::max(s[(direction + 1) % 3], s[(direction + 2) % 3]);
}

std::unique_ptr<btCollisionShape> Capsule(float radius, float height, int direction) {
    // Height is tip to tip: radius 0.5 and height 2 leave a middle of 1, while radius 1 and height
    // 1 would go negative and end as a plain ball.
    const float cylinder = std::max(height - 2 * radius, 0.0f);  // Bullet counts the caps apart
    switch (direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

std::unique_ptr<btCollisionShape> Cylinder(float radius, float height, int direction) {
    // Bullet cylinders take half extents, unlike the capsules above, which take the full length of
    // their middle.
    const float half = height / 2;
    switch (direction) {
        case 0:
            return std::make_unique<btCylinderShapeX>(btVector3(half, radius, radius));
        case 2:
            return std::make_unique<btCylinderShapeZ>(btVector3(radius, radius, half));
        default:
            return std::make_unique<btCylinderShape>(btVector3(radius, half, radius));
    }
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const glm::vec3& scale) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 size = shape.size * scale;
            return std::make_unique<btBoxShape>(btVector3(Extent(size.x), Extent(size.y), Extent(size.z)) /
                                                2);
        }
        case ColliderShape::Kind::Sphere: {
            const glm::vec3 s = glm::abs(scale);
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 under (1, -3, 2)
            // becomes 1.5.
            return std::make_unique<btSphereShape>(Extent(shape.radius * std::max({s.x, s.y, s.z})));
        }
        case ColliderShape::Kind::Capsule:
        case ColliderShape::Kind::Cylinder: {
            const int direction = CheckedDirection(shape.direction);
            const float radius = Extent(shape.radius * CrossScale(scale, direction));
            const float height = Extent(shape.height * scale[direction]);
            return shape.kind == ColliderShape::Kind::Capsule ? Capsule(radius, height, direction)
                                                              : Cylinder(radius, height, direction);
        }
    }
    // Reached only by a kind that matches no case; the caller then gets null.
    return nullptr;
}

}  // namespace eq::physics
