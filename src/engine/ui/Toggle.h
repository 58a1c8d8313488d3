#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/ControlEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace eq::ui {

// An on/off switch: a click flips isOn; `graphic` (the check mark) shows while it is on.
class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<Graphic> graphic;
    ControlEvent<bool> onValueChanged;

    template <class V>
    void Visit(V& v) {
        Selectable::Visit(v);
        FIELD(isOn);
        FIELD(graphic);
        FIELD(onValueChanged);
    }

    // Sends onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData& event) override;
    void OnEnable() override { ShowState(); }
    void LateUpdate() override;

private:
    void ShowState();
};

}  // namespace eq::ui
