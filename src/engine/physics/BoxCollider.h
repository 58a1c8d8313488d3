/*
 * A collider shaped as a box, a unit cube by default.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace eq {

class BoxCollider : public Collider {
public:
    glm::vec3 size() const { return size_; }
    void SetSize(const glm::vec3& size) { Set(size_, size); }

    ColliderShape shape() const override { return ColliderShape::Box(size_); }

    template <class V>
    void Visit(V& v) {
        // Marks the collider changed too, even if the visitor writes nothing.
        VisitColliderFields(v);
        v("size", size_);
    }

private:
    glm::vec3 size_{1};
};

}  // namespace eq
