#pragma once
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// One point of the pole's chain, in the pole's local space (x along the pole, y up, z forward).
struct PointSetting {
    glm::vec3 Position{0};
    // Vertical speed in local units per frame.
    float Velocity = 0;
    // Debug marker that mirrors the point; empty unless the pole has a debugPoint template.
    eq::Ref<eq::GameObject> refObject;
    // The node a bound point takes its height and depth from; empty for free points.
    eq::Ref<eq::Transform> target;
    // Doubles the followed height.
    bool isMiddle = false;
    // Bound (with a target) or pinned (without): positions written to the point are ignored.
    bool customPosition = false;

    // The only way positions are written: free points take _pos, bound points keep _pos.x and follow
    // their target's local height and depth, pinned points stay where they are.
    void UpdatePosition(const glm::vec3& _pos);
};
