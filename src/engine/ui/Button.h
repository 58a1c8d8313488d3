#pragma once
#include "engine/ui/ControlEvent.h"
#include "engine/ui/Selectable.h"

namespace eq::ui {

// Clicked when a finger that went down on it comes up on it, while interactable.
class Button : public Selectable {
public:
    ControlEvent<> onClick;

    template <class V>
    void Visit(V& v) {
        Selectable::Visit(v);
        FIELD(onClick);
    }

    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace eq::ui
