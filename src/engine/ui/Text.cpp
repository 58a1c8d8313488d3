#include "engine/ui/Text.h"

#include <cmath>

namespace eq::ui {

void Text::Populate(UiMesh& mesh, const Rect& rect, const Affine2& toScreen) {
    const float scale = toScreen.ScaleY();
    if (text.empty() || scale <= 0 || fontSize <= 0) return;
    std::shared_ptr<const Font> face = Font::Load(font);
    if (!face) return;
    GlyphAtlas& atlas = GlyphAtlas::Shared();

    LayoutKey key{text,
                  font,
                  static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)),
                  static_cast<int>(std::lround(static_cast<float>(minFontSize) * scale)),
                  glm::round(rect.size * scale),
                  alignment,
                  lineSpacing,
                  wrap,
                  bestFit,
                  atlas.Generation()};
    if (!(key == key_)) {
        TextSettings settings{key.pixelSize, alignment, lineSpacing, wrap, key.box};
        const std::u32string decoded = DecodeUtf8(text);
        layout_ = bestFit ? LayoutTextBestFit(*face, decoded, settings, key.minPixelSize, atlas)
                          : LayoutText(*face, decoded, settings, atlas);
        // Laying out may have grown or cleared the atlas; the key holds the generation it matches.
        key.atlasGeneration = atlas.Generation();
        key_ = std::move(key);
    }

    // Glyphs are placed in whole pixels; so is the rectangle's corner when nothing turns the text.
    Affine2 placed = toScreen;
    placed.origin = toScreen(rect.min);
    if (toScreen.AxisAligned()) placed.origin = glm::round(placed.origin);
    placed.x /= scale;
    placed.y /= scale;

    auto emit = [&](glm::vec2 offset, const glm::vec4& tone) {
        for (const PlacedGlyph& glyph : layout_.glyphs) {
            UiQuad quad;
            const glm::vec2 lo = glyph.min + offset;
            const glm::vec2 hi = glyph.max + offset;
            quad.corners = {placed(lo), placed({hi.x, lo.y}), placed(hi), placed({lo.x, hi.y})};
            quad.uvMin = glyph.uvMin;
            quad.uvMax = glyph.uvMax;
            quad.color = tone;
            quad.shade = Shade::Coverage;
            quad.texture = &atlas;
            mesh.Add(quad);
        }
    };
    const glm::vec4 tone = DrawColor();
    const glm::vec4 effectTone = effectColor * glm::vec4(1, 1, 1, tone.a);
    const glm::vec2 distance = glm::round(effectDistance * scale);
    if (effect == TextEffect::Shadow) emit(distance, effectTone);
    if (effect == TextEffect::Outline)
        for (glm::vec2 corner : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)})
            emit(distance * corner, effectTone);
    emit(glm::vec2(0), tone);
}

}  // namespace eq::ui
