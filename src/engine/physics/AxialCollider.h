#pragma once
#include "engine/physics/Collider.h"

namespace eq {

// A collider round one axis, direction (0 = x, 1 = y, 2 = z), with a radius and a height. The height
// scales with that axis, the radius with the larger of the other two. The defaults fit the unit
// primitives: height 2, diameter 1.
class AxialCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) { Set(radius_, radius); }
    float height() const { return height_; }
    void SetHeight(float height) { Set(height_, height); }
    int direction() const { return direction_; }
    void SetDirection(int direction) { Set(direction_, direction); }

    template <class V>
    void Visit(V& v) {
        VisitColliderFields(v);
        v("radius", radius_);
        v("height", height_);
        v("direction", direction_);
    }

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace eq
