#pragma once
#include <glm/vec2.hpp>

namespace eq {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in screen pixels, origin at the bottom left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace eq
