#pragma once
#include <glm/vec3.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

// Breathes its object's width back and forth between two scales, one unit a second.
class ScaleAnimation : public eq::Component {
public:
    float minScale = 1;
    float maxScale = 2;
    float targetScale = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(minScale);
        FIELD(maxScale);
    }

    void Start() override;
    void FixedUpdate() override;
};

// Turns its object steadily about an axis of its own.
class RotateObject : public eq::Component {
public:
    // Degrees a second.
    float speed = 25;
    glm::vec3 rotateAxis{0, 0, 1};

    template <class V>
    void Visit(V& v) {
        FIELD(speed);
        FIELD(rotateAxis);
    }

    void Update() override;
};
