/*
 * Counts the presses held on a control and turns that state into its graphic's tint each
 * LateUpdate, disabled winning over pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace eq::ui {

void Selectable::OnPointerDown(const PointerEventData&) {
    ++pressed_;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // OnDisable zeroes the count, so a release arriving later must not make it negative.
    if (pressed_ > 0) --pressed_;
}

void Selectable::LateUpdate() {
    if (auto* graphic = GetComponent<Graphic>())
        graphic->SetTint(!interactable ? disabledColor : IsPressed() ? pressedColor : glm::vec4(1));
}

void Selectable::OnDisable() {
    pressed_ = 0;
    if (auto* graphic = GetComponent<Graphic>()) graphic->SetTint(glm::vec4(1));
}

}  // namespace eq::ui
