#pragma once
#include "engine/physics/Collider.h"

namespace eq {

// The radius scales with the largest axis of the transform's scale.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) { Set(radius_, radius); }

    ColliderShape shape() const override { return ColliderShape::Sphere(radius_); }

    template <class V>
    void Visit(V& v) {
        VisitColliderFields(v);
        v("radius", radius_);
    }

private:
    float radius_ = 0.5f;
};

}  // namespace eq
