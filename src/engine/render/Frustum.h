#pragma once
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eq {

// The six planes of a view-projection's clip volume, to skip drawing what lies wholly outside it.
struct Frustum {
    std::array<glm::vec4, 6> planes;  // normals point inwards: dot(plane, (p, 1)) >= 0 inside

    // For an OpenGL-style clip volume (-w <= x, y, z <= w).
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    // False only when the sphere lies entirely outside one plane.
    bool Intersects(const glm::vec3& center, float radius) const;
};

}  // namespace eq
