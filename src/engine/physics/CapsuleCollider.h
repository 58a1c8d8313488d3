#pragma once
#include "engine/physics/Collider.h"

namespace eq {

// A capsule along direction (0 = x, 1 = y, 2 = z); height includes both caps, so a height below two
// radii is a sphere. The height scales with that axis, the radius with the larger of the other two.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    ColliderShape shape() const override { return ColliderShape::Capsule(radius, height, direction); }

    template <class V>
    void Visit(V& v) {
        VisitColliderFields(v);
        FIELD(radius);
        FIELD(height);
        FIELD(direction);
    }
};

}  // namespace eq
