#pragma once
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/ui/UiTree.h"

namespace eq {
class GameObject;
}

namespace eq::ui {

// Finds what a finger touches and routes presses and releases to the controls. Works on the graphics
// of the last layout, topmost (last drawn) first; only active, enabled raycast targets count.
class EventSystem {
public:
    // The layout fills this list in place, so its room is kept from frame to frame.
    std::vector<PlacedGraphic>& targets() { return targets_; }
    const std::vector<PlacedGraphic>& targets() const { return targets_; }

    // The topmost raycast target under a screen point, or null.
    Graphic* Raycast(glm::vec2 screen) const;
    // Whether that finger (of the frame's touches) is over a raycast target.
    bool IsPointerOverUI(int fingerId) const;

    // Routes the frame's touches: a finger going down presses the first object up from the graphic it
    // touches that has a pointer handler; coming up releases it, and clicks it when it is still over it.
    void Process(const std::vector<Touch>& touches);
    // Releases every press without a click (the UI was switched off).
    void Reset();

    // Points covered by something drawn over the UI (developer panels): nothing under them is hit.
    std::function<bool(glm::vec2)> coveredAt;

private:
    struct Press {
        int fingerId;
        Ref<GameObject> target;
        glm::vec2 pressPosition;
    };
    GameObject* HandlerAt(glm::vec2 screen) const;
    void Release(const Press& press, glm::vec2 position);

    std::vector<PlacedGraphic> targets_;
    std::vector<Press> presses_;
};

// The object whose pointer handlers hear a touch on this graphic: its own or the nearest parent's.
GameObject* FindPointerHandlerObject(GameObject* from);

}  // namespace eq::ui
