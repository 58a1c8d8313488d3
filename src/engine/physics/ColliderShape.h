#pragma once
#include <glm/vec3.hpp>

namespace eq {

// What a collider describes, in its own space and before the transform's scale. Sizes follow the
// usual primitives: a capsule's height includes both caps; direction is the long axis (0 = x,
// 1 = y, 2 = z).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Cylinder };

    Kind kind = Kind::Box;
    glm::vec3 size{1};  // box only
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    static ColliderShape Box(const glm::vec3& size) { return {Kind::Box, size}; }
    static ColliderShape Sphere(float radius) { return {Kind::Sphere, glm::vec3(1), radius}; }
    static ColliderShape Capsule(float radius, float height, int direction) {
        return {Kind::Capsule, glm::vec3(1), radius, height, direction};
    }
    static ColliderShape Cylinder(float radius, float height, int direction) {
        return {Kind::Cylinder, glm::vec3(1), radius, height, direction};
    }

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace eq
