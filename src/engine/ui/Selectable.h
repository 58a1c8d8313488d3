#pragma once
#include <glm/vec4.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace eq::ui {

// Base of the controls: interactable or not, with a tint of the graphic on its object while pressed
// or disabled.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    template <class V>
    void Visit(V& v) {
        FIELD(interactable);
        FIELD(pressedColor);
        FIELD(disabledColor);
    }

    bool IsPressed() const { return pressed_ > 0; }
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    int pressed_ = 0;
};

}  // namespace eq::ui
