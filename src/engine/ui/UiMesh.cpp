#include "engine/ui/UiMesh.h"

#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eq::ui {

void UiMesh::Add(const UiQuad& quad) {
    // Every shade multiplies by the colour's alpha (as a byte) and drops what ends at 0: a clear quad
    // shows nothing, and a software GPU would still shade every pixel it covers.
    const std::uint32_t color = PackRgba8(quad.color);
    if ((color >> 24) == 0) return;
    const int index = quadCount();
    if (batches_.empty() ||
        (quad.texture && batches_.back().texture && batches_.back().texture != quad.texture)) {
        batches_.push_back({quad.texture, index, 0});
    } else if (quad.texture && !batches_.back().texture) {
        batches_.back().texture = quad.texture;
    }
    ++batches_.back().quadCount;

    const glm::vec4 shape(quad.halfSize, quad.radius, static_cast<float>(quad.shade));
    const glm::vec2 fill(quad.filled ? static_cast<float>(quad.fillMethod) + 1.0f : 0.0f, quad.fillAmount);
    const glm::vec2 h = quad.halfSize;
    const std::array<glm::vec2, 4> uvs = {glm::vec2(quad.uvMin.x, quad.uvMax.y), quad.uvMax,
                                          glm::vec2(quad.uvMax.x, quad.uvMin.y), quad.uvMin};
    const std::array<glm::vec2, 4> locals = {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), h,
                                             glm::vec2(-h.x, h.y)};
    for (int corner = 0; corner < 4; ++corner)
        vertices_.push_back({quad.corners[corner], uvs[corner], color, locals[corner], shape, fill});
}

}  // namespace eq::ui
