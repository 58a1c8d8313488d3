#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace eq::ui {

// Reports the pointer going down, up and clicking on its object's UI rectangle to C++ handlers, for
// code that wants the events without writing a PointerHandler of its own.
class PointerEvents : public Component, public PointerHandler {
public:
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;
    Event<const PointerEventData&> onPointerClick;

    void OnPointerDown(const PointerEventData& event) override { onPointerDown.Send(event); }
    void OnPointerUp(const PointerEventData& event) override { onPointerUp.Send(event); }
    void OnPointerClick(const PointerEventData& event) override { onPointerClick.Send(event); }
};

}  // namespace eq::ui
