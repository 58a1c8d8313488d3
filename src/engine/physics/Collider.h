#pragma once
#include <cstdint>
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
// follows its transform when code moves it. Shapes scale with the transform's lossy scale. Fields are
// set through setters: one that changes a value (or a visit, which may write any field: a template
// read, a live edit) tells the world, which reads the collider again before the next physics step.
// Colliders nothing changed and nothing moved cost the step nothing. A collider takes part only while
// a PhysicsWorld runs its scene.
class Collider : public Component {
public:
    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& center) { Set(center_, center); }
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { Set(isTrigger_, trigger); }

    ~Collider() override;

    // The shape in the collider's own space, before scale.
    virtual ColliderShape shape() const = 0;
    // The body this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const;

    // How many times it has been switched on: a collider kept and used again (a pooled layer's) is
    // told from its last time in play by this.
    std::uint32_t timesEnabled() const { return timesEnabled_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    template <class V>
    void VisitColliderFields(V& v) {
        v("center", center_);
        v("isTrigger", isTrigger_);
        MarkChanged();
    }
    template <class T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkChanged();
    }

private:
    friend class PhysicsWorld;
    friend class physics::ObjectSync;
    void MarkChanged();

    glm::vec3 center_{0};
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    physics::ColliderProxy* proxy_ = nullptr;
    std::uint32_t timesEnabled_ = 0;
};

}  // namespace eq
