#pragma once
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

namespace eq {

// While enabled, the renderer blurs the game image (under the UI). `strength` is the spread of each
// pass in pixels of the half-size image; more iterations blur wider and smoother. Nothing is blurred
// while either is zero.
class Blur : public Component {
public:
    float strength = 0;
    int iterations = 2;

    template <class V>
    void Visit(V& v) {
        FIELD(strength);
        FIELD(iterations);
    }

    void OnEnable() override;
    void OnDisable() override;
    ~Blur() override;

    bool active() const { return strength > 0 && iterations > 0; }
};

}  // namespace eq
