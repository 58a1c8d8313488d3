#pragma once
#include "engine/physics/Collider.h"

namespace eq {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1};

    ColliderShape shape() const override { return ColliderShape::Box(size); }

    template <class V>
    void Visit(V& v) {
        VisitColliderFields(v);
        FIELD(size);
    }
};

}  // namespace eq
