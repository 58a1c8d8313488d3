#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace eq {
class Scene;
}

namespace eq::ui {

// A component that draws developer widgets (see DevGui.h) every frame while it is enabled.
class DevPanel : public Component {
public:
    DevPanel();
    ~DevPanel() override;
    virtual void OnDevGui() = 0;

    static const std::vector<DevPanel*>& All();
};

// Developer panels over the game's UI, drawn with Dear ImGui. Game code adds a callback (or a DevPanel
// component) that draws widgets each frame. ImGui starts on the first frame drawn under a graphics
// context; without one (headless without drawing) panels are simply not drawn.
class DevPanels {
public:
    using Draw = std::function<void()>;

    DevPanels();
    ~DevPanels();
    DevPanels(const DevPanels&) = delete;
    DevPanels& operator=(const DevPanels&) = delete;

    // Replaces the owner's callback, if it had one.
    void Add(const void* owner, Draw draw);
    void Remove(const void* owner);

    // Runs one ImGui frame with every callback and the scene's enabled DevPanel components, and draws it.
    void Render(const Scene& scene);
    // Whether the pointer was over a panel in the last frame drawn: touches there are ImGui's.
    bool IsPointerOver(glm::vec2 screen) const;
    // Whether a panel's text field had the keyboard in the last frame drawn.
    bool WantsKeyboard() const { return wantsKeyboard_; }

private:
    bool Start();
    void Stop();

    struct Entry {
        const void* owner;
        Draw draw;
    };
    std::vector<Entry> entries_;
    bool wantsKeyboard_ = false;
    std::vector<glm::vec4> windows_;  // screen rectangles (x, y, width, height) of the last frame, y up
    void* imgui_ = nullptr;           // the ImGui context
    std::uint64_t context_ = 0;
};

}  // namespace eq::ui
