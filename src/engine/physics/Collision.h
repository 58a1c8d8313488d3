#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace eq {

// One point where two colliders touch, as seen from one of them.
struct ContactPoint {
    glm::vec3 point{0};
    glm::vec3 normal{0};   // world space, pointing from the other collider toward this one
    float separation = 0;  // negative: how deep the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision callback learns about the other side. Valid for the call only.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // the body it moves with, or null when static
    std::vector<ContactPoint> contacts;  // empty when the contact ends
    // The other body's velocity minus this one's, both taken before the step.
    glm::vec3 relativeVelocity{0};

    GameObject* gameObject() const { return collider->gameObject(); }
    Transform* transform() const { return collider->transform(); }
};

}  // namespace eq
