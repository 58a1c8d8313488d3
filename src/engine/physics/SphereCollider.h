#pragma once
#include "engine/physics/Collider.h"

namespace eq {

// The radius scales with the largest axis of the transform's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape shape() const override { return ColliderShape::Sphere(radius); }

    template <class V>
    void Visit(V& v) {
        VisitColliderFields(v);
        FIELD(radius);
    }
};

}  // namespace eq
