/*
 * Finds a transform whose local position, rotation or scale holds NaN or infinity, and reports
 * which part it is and where it sits in the hierarchy. The search starts at the scene's roots,
 * stops at the first hit and returns nothing when all values are finite.
 */
#include "debug/AutoplayWatch.h"

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace {

bool Finite(const glm::vec3& _value) {
    return std::isfinite(_value.x) && std::isfinite(_value.y) && std::isfinite(_value.z);
}

bool Finite(const glm::quat& _value) {
    return std::isfinite(_value.x) && std::isfinite(_value.y) && std::isfinite(_value.z) &&
           std::isfinite(_value.w);
}

// Walks up to the root and puts each parent's name in front, which gives a path such as
// Level/Rails/Rail.
std::string PathOf(const eq::Transform& _transform) {
    std::string path = _transform.gameObject()->name();
    for (const eq::Transform* up = _transform.parent(); up; up = up->parent())
        path = up->gameObject()->name() + "/" + path;
    return path;
}

// Local values only: a world value is made of them, so it is finite when they all are.
const char* BrokenPart(const eq::Transform& _transform) {
    if (!Finite(_transform.localPosition())) return "position";
    if (!Finite(_transform.localRotation())) return "rotation";
    if (!Finite(_transform.localScale())) return "scale";
    return nullptr;
}

}  // namespace

std::optional<std::string> FindNonFiniteTransform(const eq::Scene& _scene) {
    std::vector<const eq::Transform*> open;
    for (const eq::GameObject* root : _scene.RootObjects()) open.push_back(root->transform());
    while (!open.empty()) {
        const eq::Transform* transform = open.back();
        open.pop_back();
        if (const char* part = BrokenPart(*transform))
            return "NaN or infinity in the " + std::string(part) + " of " + PathOf(*transform);
        // Children are queued only once their parent has passed, so a reported transform has no
        // broken ancestor.
        for (const eq::Transform* child : transform->children()) open.push_back(child);
    }
    return std::nullopt;
}
