#pragma once
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/ui/UiMesh.h"

namespace eq {
class GlProgram;
}

namespace eq::ui {

// Draws the UI mesh over whatever is on screen: one draw call per batch, alpha blended, no depth. Coin
// batches have a program of their own, so that no other pixel pays for the coin's shading.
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

    std::unique_ptr<GlProgram> program_;      // everything but coins
    std::unique_ptr<GlProgram> coinProgram_;  // coins
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;  // bytes
    int indexQuads_ = 0;
    std::uint64_t context_ = 0;
};

}  // namespace eq::ui
