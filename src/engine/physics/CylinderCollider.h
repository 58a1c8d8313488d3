/*
 * Supplies the cylinder shape, built from the inherited radius, height and direction on request.
 */
#pragma once
#include "engine/physics/AxialCollider.h"

namespace eq {

class CylinderCollider : public AxialCollider {
public:
    ColliderShape shape() const override { return ColliderShape::Cylinder(radius(), height(), direction()); }
};

}  // namespace eq
