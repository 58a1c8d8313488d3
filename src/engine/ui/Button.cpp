/*
 * Passes a pointer click on to onClick while the control is interactable.
 */
#include "engine/ui/Button.h"

namespace eq::ui {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace eq::ui
