#include "engine/render/GraphicsContext.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Screen.h"

namespace eq {

namespace {
GraphicsContext* current = nullptr;
std::uint64_t generation = 0;
std::uint64_t lastGeneration = 0;

void Fail(std::string_view what) {
    Log::Error(std::string(what) + ": " + SDL_GetError());
}

// What is on screen is opaque, whatever blending left in the alpha channel.
void MakeOpaque(std::uint8_t* rgba, std::size_t bytes) {
    for (std::size_t i = 3; i < bytes; i += 4) rgba[i] = 255;
}

void StartReading() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}
}  // namespace

GraphicsContext* GraphicsContext::Current() {
    return current;
}
std::uint64_t GraphicsContext::Generation() {
    return generation;
}

std::unique_ptr<GraphicsContext> GraphicsContext::Create(const GraphicsOptions& options) {
    if (current) {
        Log::Error("A graphics context is already open");
        return nullptr;
    }
    if (options.offscreen) {
        if (SDL_WasInit(SDL_INIT_VIDEO) && std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen")
            Log::Warning("Video already started with another driver; drawing offscreen is not possible");
        else
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("SDL video could not start");
        return nullptr;
    }
    std::unique_ptr<GraphicsContext> context(new GraphicsContext());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    context->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width > 0 ? options.width : 540,
                                        options.height > 0 ? options.height : 960, flags);
    if (!context->window_) {
        Fail("The window could not open");
        return nullptr;
    }
    context->glContext_ = SDL_GL_CreateContext(context->window_);
    if (!context->glContext_) {
        Fail("No OpenGL ES 3.0 context");
        return nullptr;
    }
    current = context.get();
    generation = ++lastGeneration;
    const glm::ivec2 size = context->DrawableSize();
    Screen::SetSize(size.x, size.y);
    return context;
}

GraphicsContext::~GraphicsContext() {
    if (lastFrame_) glDeleteSync(static_cast<GLsync>(lastFrame_));
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    if (current == this) {
        current = nullptr;
        generation = 0;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GraphicsContext::DrawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

bool GraphicsContext::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GraphicsContext::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Fail("Fullscreen could not change");
}

void GraphicsContext::SetVSync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) Fail("Vertical sync could not change");
}

Image GraphicsContext::ReadPixels() const {
    const glm::ivec2 size = DrawableSize();
    Image image{size.x, size.y, {}};
    if (image.empty()) return image;
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    image.rgba.resize(row * size.y);
    StartReading();
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads from the bottom row up; images and PNG files start at the top. Rows swap in place, so a
    // screenshot holds one copy of the screen, not two.
    std::vector<std::uint8_t> spare(row);
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* top = &image.rgba[row * y];
        std::uint8_t* bottom = &image.rgba[row * (size.y - 1 - y)];
        std::memcpy(spare.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, spare.data(), row);
    }
    MakeOpaque(image.rgba.data(), image.rgba.size());
    return image;
}

bool GraphicsContext::SaveScreenshot(const std::filesystem::path& path) const {
    // Read and written a band of rows at a time, so no copy of the whole screen is ever held.
    constexpr int kBandRows = 24;
    const glm::ivec2 size = DrawableSize();
    PngWriter png(path, size.x, size.y);
    const std::size_t row = static_cast<std::size_t>(std::max(size.x, 0)) * 4;
    std::vector<std::uint8_t> band(row * kBandRows);
    StartReading();
    for (int top = 0; top < size.y && png.ok(); top += kBandRows) {
        const int rows = std::min(kBandRows, size.y - top);
        // GL counts rows from the bottom: the band's last row read is its top one.
        glReadPixels(0, size.y - top - rows, size.x, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
        MakeOpaque(band.data(), row * rows);
        for (int i = rows - 1; i >= 0 && png.ok(); --i) png.AddRow(&band[row * i]);
    }
    if (png.Finish()) return true;
    Log::Error("The screenshot could not be written to " + path.string());
    return false;
}

void GraphicsContext::Present() {
    // This frame goes to the driver now and the previous one must be done: the game then builds a
    // frame while the driver draws the last, and never more than that is queued.
    GLsync thisFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (lastFrame_) {
        GLsync previous = static_cast<GLsync>(lastFrame_);
        // Bounded: a fence that never passes (a lost context) costs a second, not a hang.
        constexpr GLuint64 kLongestWait = 1'000'000'000;  // nanoseconds
        glClientWaitSync(previous, 0, kLongestWait);
        glDeleteSync(previous);
    }
    lastFrame_ = thisFrame;
    SDL_GL_SwapWindow(window_);
    const glm::ivec2 size = DrawableSize();
    Screen::SetSize(size.x, size.y);
}

}  // namespace eq
