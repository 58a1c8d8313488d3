#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/ControlEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eq::ui {

// Shows a value from 0 to 1: the fill rectangle's right anchor and the handle's anchors follow it.
// While interactable, pressing or dragging on it sets the value from the finger.
class Slider : public Selectable {
public:
    float value = 0;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    ControlEvent<float> onValueChanged;

    template <class V>
    void Visit(V& v) {
        Selectable::Visit(v);
        FIELD(value);
        FIELD(fillRect);
        FIELD(handleRect);
        FIELD(onValueChanged);
    }

    // Clamped to 0..1; sends onValueChanged when the value changes.
    void SetValue(float newValue);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void LateUpdate() override;

private:
    void SetFromPointer(glm::vec2 screen);
};

}  // namespace eq::ui
