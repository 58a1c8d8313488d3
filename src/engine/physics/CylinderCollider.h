#pragma once
#include "engine/physics/Collider.h"

namespace eq {

// A cylinder along direction (0 = x, 1 = y, 2 = z). The defaults fit the unit cylinder primitive:
// height 2, diameter 1. Scaling follows CapsuleCollider.
class CylinderCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    ColliderShape shape() const override { return ColliderShape::Cylinder(radius, height, direction); }

    template <class V>
    void Visit(V& v) {
        VisitColliderFields(v);
        FIELD(radius);
        FIELD(height);
        FIELD(direction);
    }
};

}  // namespace eq
