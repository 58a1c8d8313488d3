#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace eq {
class Scene;
}

namespace eq::ui {

// The camera that shows the UI. While a scene has one, its UI is drawn and touched only while that
// camera is active and enabled; a scene without one always shows its UI.
class UICamera : public Component {
public:
    UICamera();
    ~UICamera() override;

    // Whether the scene's UI is shown, by the rule above.
    static bool ShowsUI(const Scene& scene);

    // Screen pixels to 0..1 on both axes.
    static glm::vec2 ScreenToViewportPoint(glm::vec2 screen);
};

}  // namespace eq::ui
