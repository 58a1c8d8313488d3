#pragma once
#include <glm/vec3.hpp>

namespace eq {

// An axis-aligned box.
struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};  // half the size

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
};

}  // namespace eq
