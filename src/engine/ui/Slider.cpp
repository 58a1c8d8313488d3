/*
 * Turns a finger's position into a value and shows that value by moving anchors. Presses and drags
 * both pass through SetFromPointer to SetValue, which notifies only on a change; LateUpdate then
 * places the fill and handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eq::ui {

void Slider::SetValue(float newValue) {
    newValue = std::clamp(newValue, 0.0f, 1.0f);
    if (newValue == value) return;
    value = newValue;
    onValueChanged.Invoke(value);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    SetFromPointer(event.position);
}

void Slider::SetFromPointer(glm::vec2 screen) {
    if (!IsInteractable()) return;
    const auto* rect = GetComponent<RectTransform>();
    if (!rect || rect->size().x <= 0) return;
    // If the mapping cannot be inverted, the value stays. In a rectangle starting at -100 and 200
    // wide, local x 50 gives 0.75.
    if (const auto local = rect->LocalToScreen().Inverse(screen))
        SetValue((local->x - rect->rect().min.x) / rect->size().x);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // The public field can be written without SetValue, so it is clamped again for display.
    const float shown = std::clamp(value, 0.0f, 1.0f);
    if (RectTransform* fill = fillRect.get()) fill->SetAnchorMax({shown, fill->anchorMax().y});
    if (RectTransform* handle = handleRect.get()) {
        handle->SetAnchorMin({shown, handle->anchorMin().y});
        handle->SetAnchorMax({shown, handle->anchorMax().y});
    }
}

}  // namespace eq::ui
