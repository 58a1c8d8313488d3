#pragma once
#include "engine/physics/Collider.h"

namespace eq {

// A collider round one axis, direction (0 = x, 1 = y, 2 = z), with a radius and a height. The height
// scales with that axis, the radius with the larger of the other two. The defaults fit the unit
// primitives: height 2, diameter 1.
class AxialCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    template <class V>
    void Visit(V& v) {
        VisitColliderFields(v);
        FIELD(radius);
        FIELD(height);
        FIELD(direction);
    }
};

}  // namespace eq
