#pragma once
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/ui/UiMesh.h"

namespace eq {
class GlProgram;
}

namespace eq::ui {

// Draws the UI mesh over whatever is on screen: one draw call per batch, alpha blended, no depth.
// Needs a current graphics context; its GL objects belong to the context it first drew under.
class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Returns the number of draw calls made.
    int Draw(const UiMesh& mesh, glm::ivec2 viewport);

private:
    bool Prepare();
    void Release();
    unsigned ResolveTexture(TextureKey key) const;

    std::unique_ptr<GlProgram> program_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;  // bytes
    int indexQuads_ = 0;
    std::uint64_t context_ = 0;
};

}  // namespace eq::ui
