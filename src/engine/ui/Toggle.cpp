#include "engine/ui/Toggle.h"

namespace eq::ui {

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowState();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    // Code may set isOn directly; the check mark follows.
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* mark = graphic.get()) mark->SetEnabled(isOn);
}

}  // namespace eq::ui
