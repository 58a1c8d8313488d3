#pragma once
#include <glm/vec2.hpp>

namespace eq::ui {

struct PointerEventData {
    int fingerId = 0;
    glm::vec2 position{0};       // screen pixels, origin bottom left
    glm::vec2 pressPosition{0};  // where the finger went down
};

// What a component implements to hear the pointer on its object's UI rectangle (or on a child's that
// has no handler of its own). The event system calls the first object up from the touched graphic
// that has any handler; a click is a press and a release both on that same object.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    // The finger moved while pressed here.
    virtual void OnDrag(const PointerEventData& /*event*/) {}
};

}  // namespace eq::ui
