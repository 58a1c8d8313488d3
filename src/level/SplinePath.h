#pragma once
#include "engine/anim/Spline.h"
#include "engine/core/Component.h"

// A spline carried by an object: the path through a layer template, or the level path that the
// level joins from them. Nodes are in the frame of the layer (or level) that carries the path.
class SplinePath : public eq::Component {
public:
    eq::Spline spline;

    // The nodes sit directly in the component's JSON: {"type": "SplinePath", "nodes": [...]}.
    template <class V>
    void Visit(V& v) {
        spline.Visit(v);
    }
};
