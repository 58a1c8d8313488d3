#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Reflect.h"
#include "engine/render/GlyphAtlas.h"

namespace eq {

// Where a block of text sits in its box, as in the nine cells of a grid.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
EQ_ENUM_NAMES(TextAnchor, {TextAnchor::UpperLeft, "UpperLeft"}, {TextAnchor::UpperCenter, "UpperCenter"},
              {TextAnchor::UpperRight, "UpperRight"}, {TextAnchor::MiddleLeft, "MiddleLeft"},
              {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
              {TextAnchor::LowerLeft, "LowerLeft"}, {TextAnchor::LowerCenter, "LowerCenter"},
              {TextAnchor::LowerRight, "LowerRight"})

// 0 left, 0.5 centre, 1 right; and 0 bottom, 0.5 middle, 1 top.
glm::vec2 AnchorFraction(TextAnchor anchor);

struct TextSettings {
    int pixelSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;  // break lines at spaces to stay within the box width
    glm::vec2 box{0};  // width and height in pixels; a width of 0 never wraps
};

// One glyph quad in pixels, relative to the box's bottom-left corner, y up.
struct PlacedGlyph {
    glm::vec2 min{0};
    glm::vec2 max{0};
    glm::vec2 uvMin{0};  // at min.x, max.y (the bitmap's top-left)
    glm::vec2 uvMax{0};
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 extent{0};  // the width of the widest line and the height of the block
    int pixelSize = 0;
    // Every line and every word fits the box.
    bool fits = true;
};

// A colour as the four normalised bytes (r, g, b, a in memory order) that text and UI vertices carry.
inline std::uint32_t PackRgba8(const glm::vec4& color) {
    auto channel = [](float value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return channel(color.r) | (channel(color.g) << 8) | (channel(color.b) << 16) | (channel(color.a) << 24);
}

// Lays text out in a box, rasterising missing glyphs into the atlas.
TextLayoutResult LayoutText(const Font& font, std::u32string_view text, const TextSettings& settings,
                            GlyphAtlas& atlas);
// The largest pixel size from minSize to settings.pixelSize whose layout fits the box.
TextLayoutResult LayoutTextBestFit(const Font& font, std::u32string_view text, const TextSettings& settings,
                                   int minSize, GlyphAtlas& atlas);

}  // namespace eq
