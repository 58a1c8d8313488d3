#include "engine/ui/UiMesh.h"

#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/common.hpp>

namespace eq::ui {

namespace {

bool Overlap(glm::vec2 min, glm::vec2 max, glm::vec2 otherMin, glm::vec2 otherMax) {
    return min.x <= otherMax.x && otherMin.x <= max.x && min.y <= otherMax.y && otherMin.y <= max.y;
}

}  // namespace

void UiMesh::Add(const UiQuad& quad) {
    // Every shade multiplies by the colour's alpha (as a byte) and drops what ends at 0: a clear quad
    // shows nothing, and a software GPU would still shade every pixel it covers.
    const std::uint32_t color = PackRgba8(quad.color);
    if ((color >> 24) == 0) return;
    glm::vec2 min = quad.corners[0], max = quad.corners[0];
    for (glm::vec2 corner : quad.corners) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }

    if (quad.shade == Shade::Coin) {
        if (tail_.empty()) batches_.push_back({nullptr, quadCount(), 0, true});
        ++batches_.back().quadCount;
        tail_.push_back({min, max});
        AddBefore(quad, color);
        return;
    }
    // A quad over one of the waiting coins must be drawn after them all: they keep their place here.
    if (std::any_of(tail_.begin(), tail_.end(),
                    [&](const Box& coin) { return Overlap(min, max, coin.min, coin.max); }))
        tail_.clear();

    const std::size_t fixed = batches_.size() - (tail_.empty() ? 0 : 1);
    Batch* last = fixed ? &batches_[fixed - 1] : nullptr;
    if (!last || last->coin || (quad.texture && last->texture && last->texture != quad.texture)) {
        const int first = last ? last->firstQuad + last->quadCount : 0;
        last = &*batches_.insert(batches_.begin() + static_cast<std::ptrdiff_t>(fixed),
                                 {quad.texture, first, 0, false});
    } else if (quad.texture && !last->texture) {
        last->texture = quad.texture;
    }
    ++last->quadCount;
    if (!tail_.empty()) ++batches_.back().firstQuad;
    AddBefore(quad, color);
}

// Puts the quad's corners ahead of the waiting coins (all of them for a coin: it is the newest).
void UiMesh::AddBefore(const UiQuad& quad, std::uint32_t color) {
    const glm::vec4 shape(quad.halfSize, quad.radius, static_cast<float>(quad.shade));
    const glm::vec2 fill(quad.filled ? static_cast<float>(quad.fillMethod) + 1.0f : 0.0f, quad.fillAmount);
    const glm::vec2 h = quad.halfSize;
    const std::array<glm::vec2, 4> uvs = {glm::vec2(quad.uvMin.x, quad.uvMax.y), quad.uvMax,
                                          glm::vec2(quad.uvMax.x, quad.uvMin.y), quad.uvMin};
    const std::array<glm::vec2, 4> locals = {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), h,
                                             glm::vec2(-h.x, h.y)};
    std::array<UiVertex, 4> corners;
    for (int corner = 0; corner < 4; ++corner)
        corners[static_cast<std::size_t>(corner)] = {quad.corners[static_cast<std::size_t>(corner)],
                                                     uvs[static_cast<std::size_t>(corner)],
                                                     color,
                                                     locals[static_cast<std::size_t>(corner)],
                                                     shape,
                                                     fill};
    const std::size_t waiting = quad.shade == Shade::Coin ? 0 : tail_.size();
    vertices_.insert(vertices_.end() - static_cast<std::ptrdiff_t>(waiting * 4), corners.begin(),
                     corners.end());
}

}  // namespace eq::ui
