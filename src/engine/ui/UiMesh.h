#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace eq::ui {

// How the UI shader colours a quad.
enum class Shade : int {
    Texture = 0,      // an RGBA sprite times the colour
    Coverage = 1,     // a glyph or icon of the glyph atlas: the colour, its alpha times coverage
    RoundedRect = 2,  // drawn from its distance to the edge: crisp at any size, no texture
    Coin = 3,         // a gold coin with a rim, from the colour
};

enum class FillMethod { Horizontal, Radial360 };

// Everything drawn in one batch shares a texture; quads without one join any batch. A key is the glyph
// atlas or a TextureSource.
using TextureKey = const void*;

// A texture other than the glyph atlas (a sprite, what a camera drew), asked for at draw time.
class TextureSource {
public:
    // Needs a current graphics context; 0 when there is nothing to show.
    virtual unsigned Texture() = 0;

protected:
    ~TextureSource() = default;
};

struct UiVertex {
    glm::vec2 position;  // screen pixels, origin bottom left
    glm::vec2 uv;
    std::uint32_t color;  // RGBA8
    glm::vec2 local;      // pixels from the quad's centre, along its own axes
    glm::vec4 shape;      // half width, half height, corner radius (pixels), shade
    glm::vec2 fill;       // method + 1 (0: no fill), amount
};

struct UiQuad {
    std::array<glm::vec2, 4> corners;  // bottom left, bottom right, top right, top left
    glm::vec2 uvMin{0};                // texture coordinates of the top-left corner
    glm::vec2 uvMax{1};                // and of the bottom right
    glm::vec4 color{1};
    Shade shade = Shade::RoundedRect;
    glm::vec2 halfSize{0};  // pixels
    float radius = 0;       // pixels
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    TextureKey texture = nullptr;
};

// The frame's UI geometry in drawing order, cut into batches where the texture changes. Clear quads
// (alpha 0) are left out.
class UiMesh {
public:
    struct Batch {
        TextureKey texture;
        int firstQuad;
        int quadCount;
    };

    void Clear() {
        vertices_.clear();
        batches_.clear();
    }
    void Add(const UiQuad& quad);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }
    int quadCount() const { return static_cast<int>(vertices_.size() / 4); }

private:
    std::vector<UiVertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace eq::ui
