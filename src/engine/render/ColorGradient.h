#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "engine/assets/Reflect.h"

namespace eq {

struct GradientKey {
    float time = 0;  // 0..1
    glm::vec4 color{1};

    template <class V>
    void Visit(V& v) {
        FIELD(time);
        FIELD(color);
    }
};

// Colour (with alpha) along 0..1, blended linearly between keys and held beyond the first and last.
// Keys are expected in increasing time; no keys is plain white.
struct ColorGradient {
    std::vector<GradientKey> keys;

    template <class V>
    void Visit(V& v) {
        FIELD(keys);
    }

    glm::vec4 Evaluate(float t) const;
};

}  // namespace eq
