#pragma once
#include <cstdint>

#include <glm/vec2.hpp>

namespace eq {

// An offscreen colour texture with a depth buffer: a camera given one draws into it instead of the
// screen, and something else (a UI image) shows the texture. The GL objects are made at the first draw
// of a size and remade when the size or the graphics context changes.
class RenderTexture {
public:
    RenderTexture() = default;
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    // The size in pixels the next draw makes; 0 by 0 draws nothing.
    glm::ivec2 size() const { return size_; }
    void SetSize(glm::ivec2 size);

    // Binds the framebuffer for drawing, making it first if needed. False (nothing bound) without a
    // graphics context or with an empty size.
    bool Bind();
    // The colour texture; 0 before the first draw under the current context.
    unsigned Texture() const;

private:
    void Release();

    glm::ivec2 size_{0};
    glm::ivec2 made_{0};
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    std::uint64_t context_ = 0;
};

}  // namespace eq
