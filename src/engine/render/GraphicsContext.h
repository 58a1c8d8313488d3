#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"

struct SDL_Window;

namespace eq {

struct GraphicsOptions {
    // Portrait by default, the shape of a phone.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    // Headless runs draw into SDL's offscreen driver: a real GLES context with no visible window.
    bool offscreen = false;
    std::string title = "Equilibrist";
};

// A window (or offscreen surface) with an OpenGL ES 3.0 context made current on this thread.
// Everything that owns GL objects (the Renderer, the UI) must be destroyed before it.
class GraphicsContext {
public:
    // Nothing (with the reason logged) when SDL cannot give a window or a GLES 3 context.
    static std::unique_ptr<GraphicsContext> Create(const GraphicsOptions& options);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    // The live context, or null; GL objects made under another context are stale.
    static GraphicsContext* Current();
    // Changes with every context created; 0 while none is alive.
    static std::uint64_t Generation();

    // Pixels to draw into; larger than the window size on high-DPI screens.
    glm::ivec2 DrawableSize() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    void SetVSync(bool on);

    // What has been drawn this frame, top row first. Call after drawing and before Present: the
    // back buffer is undefined once it has been presented.
    Image ReadPixels() const;
    // Writes what ReadPixels() would give as a PNG, a band of rows at a time; false (logged) when the
    // file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path) const;
    // Shows the frame. At most one frame is still being drawn by the driver when this returns: an
    // offscreen surface never holds a frame back, and a software driver would otherwise queue
    // frame after frame (each with its own copy of the draw commands) while the game runs ahead.
    void Present();

    SDL_Window* window() const { return window_; }
    void* glContext() const { return glContext_; }

private:
    GraphicsContext() = default;

    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    void* lastFrame_ = nullptr;  // the fence after the previous frame's commands, until it is passed
};

}  // namespace eq
