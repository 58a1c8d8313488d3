#pragma once
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "level/LayerTypes.h"

// Marks a walkable floor collider inside a layer; the character's ground check looks for it below.
class Ground : public eq::Component {
public:
    GroundBorder groundCheckBorder = GroundBorder::Both;
    float groundWidth = 0;
    eq::PrimitiveType splineMesh = eq::PrimitiveType::None;
    eq::Material splineMaterial;

    template <class V>
    void Visit(V& v) {
        FIELD(groundCheckBorder);
        FIELD(groundWidth);
        FIELD(splineMesh);
        FIELD(splineMaterial);
    }
};
