#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace eq {

Frustum Frustum::FromMatrix(const glm::mat4& viewProjection) {
    // Each plane is the fourth row of the matrix plus or minus one of the first three.
    const glm::mat4 rows = glm::transpose(viewProjection);
    Frustum frustum;
    for (int axis = 0; axis < 3; ++axis) {
        frustum.planes[axis * 2] = rows[3] + rows[axis];
        frustum.planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : frustum.planes) plane /= glm::length(glm::vec3(plane));
    return frustum;
}

bool Frustum::Intersects(const glm::vec3& center, float radius) const {
    for (const glm::vec4& plane : planes)
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
    return true;
}

}  // namespace eq
