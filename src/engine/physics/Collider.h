#pragma once
#include <glm/vec3.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace eq {

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct ColliderProxy;
class ObjectSync;
}  // namespace physics

// Base of the collider shapes. A collider belongs to the nearest Rigidbody on its object or above it,
// and all solid colliders of one body form one compound shape; with no body above, it is static and
// follows its transform when code moves it. Shapes scale with the transform's lossy scale. The world
// reads the fields before every physics step, so a change (from code or the inspector) applies at the
// next one. A collider takes part only while a PhysicsWorld runs its scene.
class Collider : public Component {
public:
    glm::vec3 center{0};
    bool isTrigger = false;

    ~Collider() override;

    // The shape in the collider's own space, before scale.
    virtual ColliderShape shape() const = 0;
    // The body this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    template <class V>
    void VisitColliderFields(V& v) {
        FIELD(center);
        FIELD(isTrigger);
    }

private:
    friend class PhysicsWorld;
    friend class physics::ObjectSync;
    PhysicsWorld* world_ = nullptr;
    physics::ColliderProxy* proxy_ = nullptr;
};

}  // namespace eq
