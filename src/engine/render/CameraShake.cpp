/*
 * Swings the camera's projection offset along a sine that weakens with each shake. Shake sets the
 * state, LateUpdate advances the phase and counts off full swings, and CurrentOffset makes the
 * matrix from phase, strength and direction. Once the count is used up, the offset is identity.
 */
#include "engine/render/CameraShake.h"

#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace eq {

void CameraShake::Shake(const ShakeParameters& parameters) {
    parameters_ = parameters;
    shakesLeft_ = parameters.numberOfShakes;
    strength_ = 1;
    phase_ = 0;
    if (shakesLeft_ > 0) NextShake();
}

void CameraShake::StopShaking() {
    shakesLeft_ = 0;
    if (auto* camera = GetComponent<Camera>()) camera->SetProjectionOffset(glm::mat4(1));
}

void CameraShake::NextShake() {
    // Each shake swings along its own direction: random signs on each axis.
    std::bernoulli_distribution coin(0.5);
    for (int axis = 0; axis < 3; ++axis) direction_[axis] = coin(random_) ? 1.0f : -1.0f;
}

glm::mat4 CameraShake::CurrentOffset() const {
    if (shakesLeft_ <= 0) return glm::mat4(1);
    // The sine is near zero where one shake passes into the next, so the new direction and
    // strength cause no visible jump.
    const float swing = std::sin(phase_) * strength_;
    const glm::vec3 move = parameters_.shakeAmount * direction_ * (parameters_.distance * swing);
    const glm::vec3 turn = glm::radians(parameters_.rotationAmount * direction_ * swing);
    return glm::translate(glm::mat4(1), move) * glm::eulerAngleYXZ(turn.y, turn.x, turn.z);
}

void CameraShake::LateUpdate() {
    if (shakesLeft_ > 0) {
        const float dt = parameters_.multiplyByTimeScale ? Time::deltaTime() : Time::unscaledDeltaTime();
        phase_ += parameters_.speed * dt;
        // A long frame can finish several shakes: at speed 50, 0.3 seconds adds 15 radians, which
        // is two swings with about 2.43 left over. With decay 0.2 the strength falls to 0.8, then
        // 0.64.
        while (phase_ >= glm::two_pi<float>() && shakesLeft_ > 0) {
            phase_ -= glm::two_pi<float>();
            strength_ *= 1 - parameters_.decay;
            if (--shakesLeft_ > 0) NextShake();
        }
    }
    if (auto* camera = GetComponent<Camera>()) camera->SetProjectionOffset(CurrentOffset());
}

void CameraShake::OnDisable() {
    StopShaking();
}

}  // namespace eq
