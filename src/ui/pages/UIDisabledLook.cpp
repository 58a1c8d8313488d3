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
    for (eq::ui::Graphic* graphic : gameObject()->GetComponentsInChildren<eq::ui::Graphic>())
        graphic->SetTint(_disabled ? tint : glm::vec4(1));
}
