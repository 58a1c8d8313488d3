/*
 * Turns an image component into at most one quad: it reloads the sprite when its path has changed,
 * fits the rectangle, then chooses how the quad is shaded. A loaded sprite wins over the shape.
 * Icons come from the shared glyph atlas, and the remaining shapes are described by a shade and a
 * radius.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlyphAtlas.h"

namespace eq::ui {
namespace {

// Shrinks the rectangle to the aspect of `content`, centred.
Rect FitAspect(const Rect& rect, glm::vec2 content) {
    if (content.x <= 0 || content.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return rect;
    // The smaller ratio makes both sides fit: 50 x 50 content in a 200 x 100 rectangle gives
    // min(4, 2) = 2, so a 100 x 100 area.
    const float scale = std::min(rect.size.x / content.x, rect.size.y / content.y);
    const glm::vec2 size = content * scale;
    return Rect{rect.center() - size * 0.5f, size};
}

// The shape sits from bit 32, the width in bits 16 to 31 and the height in bits 0 to 15, so an
// icon gets a separate atlas entry for each pixel size.
std::uint64_t IconKey(ImageShape shape, int width, int height) {
    return GlyphAtlas::kCustomKey | (static_cast<std::uint64_t>(shape) << 32) |
           (static_cast<std::uint64_t>(width & 0xFFFF) << 16) | static_cast<std::uint64_t>(height & 0xFFFF);
}

}  // namespace

void Image::Populate(UiMesh& mesh, const Rect& rect, const Affine2& toScreen) {
    if (sprite != loadedPath_) {
        // The path is remembered even when loading gives nothing, so a bad path is not tried again
        // on each call and the shape is drawn instead.
        loadedPath_ = sprite;
        loaded_ = sprite.empty() ? nullptr : Sprite::Load(sprite);
    }
    const glm::vec2 pixelScale(toScreen.ScaleX(), toScreen.ScaleY());
    Rect area = rect;
    if (loaded_ && preserveAspect) area = FitAspect(rect, loaded_->size());
    if (!loaded_ && IsIcon(shape)) area = FitAspect(rect, glm::vec2(1));

    UiQuad quad;
    quad.corners = ScreenCorners(area, toScreen);
    quad.color = DrawColor();
    quad.halfSize = area.size * pixelScale * 0.5f;
    quad.filled = imageType == ImageType::Filled;
    quad.fillMethod = fillMethod;
    quad.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (quad.filled && quad.fillAmount <= 0) return;

    if (loaded_) {
        quad.shade = Shade::Texture;
        quad.texture = static_cast<TextureSource*>(loaded_.get());
    } else if (IsIcon(shape)) {
        // Rasterised at its size on screen, so it is as sharp as the text beside it.
        const int width = std::max(1, static_cast<int>(std::lround(quad.halfSize.x * 2)));
        const int height = std::max(1, static_cast<int>(std::lround(quad.halfSize.y * 2)));
        GlyphAtlas& atlas = GlyphAtlas::Shared();
        const std::uint64_t key = IconKey(shape, width, height);
        const AtlasGlyph* entry = atlas.Find(key);
        if (!entry) entry = &atlas.Add(key, RasterizeIcon(shape, width, height));
        quad.shade = Shade::Coverage;
        quad.texture = &atlas;
        quad.uvMin = entry->uvMin;
        quad.uvMax = entry->uvMax;
    } else if (shape == ImageShape::Coin) {
        quad.shade = Shade::Coin;
        quad.radius = std::min(quad.halfSize.x, quad.halfSize.y);
    } else {
        // A bar fills by growing, so its rounded end stays round.
        if (quad.filled && fillMethod == FillMethod::Horizontal) {
            // At 0.25 a bar 200 wide becomes 50 wide from its left edge; filled is then cleared
            // because the quad itself already has the filled size.
            area.size.x *= quad.fillAmount;
            quad.corners = ScreenCorners(area, toScreen);
            quad.halfSize.x *= quad.fillAmount;
            quad.filled = false;
        }
        quad.shade = Shade::RoundedRect;
        // Taken after a bar was shortened, so the radius stays within half the shorter side of
        // what is really drawn.
        const float limit = std::min(quad.halfSize.x, quad.halfSize.y);
        quad.radius = shape == ImageShape::Circle        ? limit
                      : shape == ImageShape::RoundedRect ? std::min(cornerRadius * pixelScale.y, limit)
                                                         : 0.0f;
    }
    mesh.Add(quad);
}

}  // namespace eq::ui
