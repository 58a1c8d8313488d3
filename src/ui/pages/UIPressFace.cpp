/*
 * Polls the button after each frame's updates and changes the face only when the pressed state
 * flips. Start must record the resting height first, as Apply leaves the face alone until then.
 */
#include "ui/pages/UIPressFace.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

void UIPressFace::Start() {
    if (face) restY_ = face->anchoredPosition().y;
    started_ = true;
}

void UIPressFace::LateUpdate() {
    const auto* button = GetComponent<eq::ui::Selectable>();
    const bool pressed = button && button->IsPressed();
    if (pressed != pressed_) Apply(pressed);
}

void UIPressFace::OnDisable() {
    // LateUpdate no longer runs once disabled, so a held face is raised here.
    if (pressed_) Apply(false);
}

void UIPressFace::Apply(bool _pressed) {
    pressed_ = _pressed;
    if (!face || !started_) return;
    // Measured from the stored rest height, so repeated presses do not add up: a rest of 10 sinks
    // to 4 at depth 6.
    face->SetAnchoredPosition({face->anchoredPosition().x, _pressed ? restY_ - depth : restY_});
    const float shade = _pressed ? darken : 1.0f;
    for (eq::ui::Graphic* graphic : face->gameObject()->GetComponentsInChildren<eq::ui::Graphic>())
        graphic->SetTint({shade, shade, shade, 1});
}
