#pragma once
#include <cstdint>
#include <random>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace eq {

struct ShakeParameters {
    int numberOfShakes = 2;
    glm::vec3 shakeAmount{1, 1, 0};     // position, scaled by distance
    glm::vec3 rotationAmount{1, 1, 1};  // degrees
    float distance = 0.1f;
    float speed = 50;    // radians per second of the oscillation; one shake is one full swing
    float decay = 0.2f;  // share of the strength lost after each shake
    bool multiplyByTimeScale = true;

    template <class V>
    void Visit(V& v) {
        FIELD(numberOfShakes);
        FIELD(shakeAmount);
        FIELD(rotationAmount);
        FIELD(distance);
        FIELD(speed);
        FIELD(decay);
        FIELD(multiplyByTimeScale);
    }
};

// Shakes the projection of the Camera on the same object, not its transform, so code that moves the
// camera and reads its pose is unaffected. A new shake replaces one in progress.
class CameraShake : public Component {
public:
    void Shake(const ShakeParameters& parameters);
    void StopShaking();
    bool isShaking() const { return shakesLeft_ > 0; }

    void LateUpdate() override;
    void OnDisable() override;

    // The view-space offset for the current moment, for tests and for UI that shakes along.
    glm::mat4 CurrentOffset() const;

private:
    void NextShake();

    ShakeParameters parameters_;
    std::minstd_rand random_{7};
    int shakesLeft_ = 0;
    float phase_ = 0;
    float strength_ = 1;
    glm::vec3 direction_{0};
};

}  // namespace eq
