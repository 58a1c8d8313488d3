#include "engine/render/DrawOrder.h"

#include <algorithm>

#include <glm/common.hpp>

namespace eq {

bool IsFloorBelow(const Bounds& bounds, const glm::mat4& model, const glm::vec3& eye) {
    // Half the size of the placed box along the world's axes.
    glm::vec3 extents(0);
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(glm::vec3(model[axis])) * bounds.extents[axis];
    // Thinner than this share of its width counts as flat.
    constexpr float kFlatness = 0.01f;
    const float top = (model * glm::vec4(bounds.center, 1)).y + extents.y;
    return extents.y <= kFlatness * std::max(extents.x, extents.z) && eye.y > top;
}

}  // namespace eq
