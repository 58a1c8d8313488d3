/*
 * Two small looping decorations that change their own object's transform each step: one swings the
 * x scale between two limits, the other spins about an axis.
 */
#include "ui/anim/Decorations.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ScaleAnimation::Start() {
    targetScale = maxScale;
}

void ScaleAnimation::FixedUpdate() {
    glm::vec3 scale = transform()->localScale();
    const float step = eq::Time::deltaTime();
    if (scale.x < targetScale) {
        scale.x += step;
        // The turn comes after the limit is passed: with limits 1 and 2, an x of 2.01 sets the
        // target to 1 and shrinking starts next step.
        if (scale.x >= maxScale) targetScale = minScale;
    } else if (scale.x > targetScale) {
        scale.x -= step;
        if (scale.x <= minScale) targetScale = maxScale;
    }
    transform()->SetLocalScale(scale);
}

void RotateObject::Update() {
    // A zero axis cannot be normalized, so the object stays still.
    if (glm::length(rotateAxis) <= 0) return;
    const float degrees = speed * eq::Time::deltaTime();
    transform()->SetLocalRotation(transform()->localRotation() *
                                  glm::angleAxis(glm::radians(degrees), glm::normalize(rotateAxis)));
}
