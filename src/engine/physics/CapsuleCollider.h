#pragma once
#include "engine/physics/AxialCollider.h"

namespace eq {

// A capsule whose height includes both caps, so a height below two radii is a sphere.
class CapsuleCollider : public AxialCollider {
public:
    ColliderShape shape() const override { return ColliderShape::Capsule(radius(), height(), direction()); }
};

}  // namespace eq
