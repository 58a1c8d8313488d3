#include "ui/pages/UIDisabledLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

void UIDisabledLook::OnEnable() {
    const auto* button = GetComponent<eq::ui::Selectable>();
    Apply(button && !button->interactable);
}

void UIDisabledLook::LateUpdate() {
    const auto* button = GetComponent<eq::ui::Selectable>();
    const bool disabled = button && !button->interactable;
    if (disabled != disabled_) Apply(disabled);
}

void UIDisabledLook::Apply(bool _disabled) {
    disabled_ = _disabled;
    // Inactive ones too: as the button comes on its children are not on yet, and whatever shows
    // later on it must show the same look.
    for (eq::ui::Graphic* graphic : gameObject()->GetComponentsInChildren<eq::ui::Graphic>(true))
        graphic->SetTint(_disabled ? tint : glm::vec4(1));
}
