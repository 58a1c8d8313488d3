#pragma once
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace eq {

class PhysicsWorld;
namespace physics {
struct BodyProxy;
class ObjectSync;
}  // namespace physics

enum class ForceMode {
    Force,           // mass x distance / time^2, over the next step
    Impulse,         // mass x distance / time, at once
    VelocityChange,  // distance / time, at once, whatever the mass
    Acceleration,    // distance / time^2, over the next step, whatever the mass
};

// Axes the simulation may not move or turn, in world axes.
struct RigidbodyConstraints {
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    template <class V>
    void Visit(V& v) {
        FIELD(freezePositionX);
        FIELD(freezePositionY);
        FIELD(freezePositionZ);
        FIELD(freezeRotationX);
        FIELD(freezeRotationY);
        FIELD(freezeRotationZ);
    }
    bool operator==(const RigidbodyConstraints&) const = default;

    // 1 on each axis the simulation may use, 0 on frozen ones.
    glm::vec3 FreePosition() const { return {!freezePositionX, !freezePositionY, !freezePositionZ}; }
    glm::vec3 FreeRotation() const { return {!freezeRotationX, !freezeRotationY, !freezeRotationZ}; }
};

// A simulated body: dynamic (moved by forces and contacts) or kinematic (moved by code, pushing
// dynamic bodies aside). Its colliders are those on its object and below it, up to the next body.
// Moving its transform from code, directly or through a parent (a body carried by its moving
// container), carries it to the new pose before the next step; the simulation then moves it along
// its free axes only. Fields are read before every step.
class Rigidbody : public Component {
public:
    static constexpr float kMinMass = 1e-4f;

    float mass = 1;  // below kMinMass counts as kMinMass
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // Continuous collision: each solid collider that moves further in a step than it is thick is swept
    // along its path, so fast or thin parts (anywhere on the body) do not pass through thin things.
    bool continuousCollision = false;
    RigidbodyConstraints constraints;

    template <class V>
    void Visit(V& v) {
        FIELD(mass);
        FIELD(drag);
        FIELD(angularDrag);
        FIELD(useGravity);
        FIELD(isKinematic);
        FIELD(continuousCollision);
        FIELD(constraints);
    }

    ~Rigidbody() override;

    // World velocities; the angular one in radians per second. Setting applies at once, except on
    // frozen axes, which stay still.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    // Applied in the next step; ignored on a kinematic body.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Moves the body during the next step. A kinematic body travels there with the matching
    // velocity, so it shoves what it meets; a dynamic one is placed there.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class physics::ObjectSync;

    PhysicsWorld* world_ = nullptr;
    physics::BodyProxy* proxy_ = nullptr;
    // Held here until the body exists, and while it is out of the world.
    glm::vec3 velocity_{0};
    glm::vec3 angularVelocity_{0};
    // What AddForce and the moves queue for the next step.
    glm::vec3 pendingForce_{0};
    glm::vec3 pendingAcceleration_{0};
    glm::vec3 pendingVelocityChange_{0};
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
};

}  // namespace eq
