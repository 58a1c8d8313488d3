/*
 * Reads and sets a body's motion, in Bullet while a proxy exists and in the component's own fields
 * otherwise. Velocities reach Bullet at once, while forces and moves wait in pending fields for
 * the next step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/Proxies.h"

namespace eq {

Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::For(scene())) world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

glm::vec3 Rigidbody::velocity() const {
    return proxy_ ? physics::ToGlm(proxy_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    // Frozen axes are multiplied by 0: (3, 4, 5) with freezePositionY set is stored as (3, 0, 5).
    velocity_ = velocity * constraints.FreePosition();
    if (!proxy_) return;
    proxy_->body->setLinearVelocity(physics::ToBt(velocity_));
    // A sleeping body would not move with its new velocity until something woke it.
    proxy_->body->activate();
}

glm::vec3 Rigidbody::angularVelocity() const {
    return proxy_ ? physics::ToGlm(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
    angularVelocity_ = velocity * constraints.FreeRotation();
    if (!proxy_) return;
    proxy_->body->setAngularVelocity(physics::ToBt(angularVelocity_));
    proxy_->body->activate();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            // Turned into a velocity change with the mass at the time of the call: an impulse of
            // 10 on mass 2 adds 5.
            pendingVelocityChange_ += force / std::max(mass, kMinMass);
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    // A later call before the step replaces this target, whereas forces add up.
    movePosition_ = position;
}
void Rigidbody::MoveRotation(const glm::quat& rotation) {
    moveRotation_ = glm::normalize(rotation);
}

}  // namespace eq
