#pragma once
#include <glm/vec4.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"

// Greys a button and everything drawn on it while the Button on its object takes no presses, so a
// price the player cannot pay, or a control held during the roulette, reads as such.
class UIDisabledLook : public eq::Component {
public:
    glm::vec4 tint{0.72f, 0.72f, 0.76f, 0.7f};

    template <class V>
    void Visit(V& v) {
        FIELD(tint);
    }

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply(bool _disabled);
    bool disabled_ = false;
};
