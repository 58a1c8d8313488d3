#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"

namespace eq {

// Whether a mesh of `bounds`, placed by `model`, is flat and level and lies below `eye`: a floor or a
// water plane seen from above. Such a mesh hides nothing but what lies under it, while whatever stands on
// it hides part of it; drawn after the other opaque meshes, it is shaded only where nothing covers it.
bool IsFloorBelow(const Bounds& bounds, const glm::mat4& model, const glm::vec3& eye);

}  // namespace eq
