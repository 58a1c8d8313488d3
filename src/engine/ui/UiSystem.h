#pragma once
#include <glm/vec2.hpp>

#include "engine/core/GameLoop.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/DevPanels.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRenderer.h"

namespace eq {
class Scene;
}

namespace eq::ui {

// The UI's part of the frame. At input time it lays the canvases out and routes the frame's touches to
// the controls; at render time (after the game cameras) it draws the texts in the world for the main
// camera, lays out again (only canvases under which something changed since), draws the canvases,
// then the developer panels, then the immediate-mode labels, last of all. While it is switched off
// (or the scene's UI camera is), the UI is neither drawn nor touched. It installs the
// pointer-over-UI test for as long as it lives.
class UiSystem : public FrameSystem {
public:
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // Switched on and the scene's UI camera (if it has one) showing.
    bool IsShowing() const;

    void PollInput() override;
    void Render() override;
    void EndFrame() override;

    // Lays the canvases out for the screen now, so rectangles and hit tests are current.
    void Refresh();
    // Builds the frame's UI geometry without drawing it.
    const UiMesh& BuildMesh();

    EventSystem& events() { return events_; }
    DevPanels& devPanels() { return devPanels_; }
    int lastDrawCalls() const { return lastDrawCalls_; }

private:
    Scene& scene_;
    bool enabled_ = true;
    EventSystem events_;
    DevPanels devPanels_;
    CanvasLayout layout_;
    UiMesh mesh_;
    UiRenderer renderer_;
    TextMeshRenderer worldText_;
    int lastDrawCalls_ = 0;
};

}  // namespace eq::ui
