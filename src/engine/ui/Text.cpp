/*
 * Lays a text out through the shared glyph atlas and appends one quad per glyph, preceded by
 * shadow or outline copies. The layout is made in screen pixels and kept with a key of its inputs,
 * so it is redone only when one of them or the atlas generation differs. Populate then maps it
 * through the object's axes, which add any rotation.
 */
#include "engine/ui/Text.h"

#include <cmath>

namespace eq::ui {

void Text::Populate(UiMesh& mesh, const Rect& rect, const Affine2& toScreen) {
    const float scale = toScreen.ScaleY();
    if (text.empty() || scale <= 0 || fontSize <= 0) return;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Glyphs are made at their size on screen: font size 20 at scale 1.5 is laid out at 30 pixels.
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
    const int minPixelSize = static_cast<int>(std::lround(static_cast<float>(minFontSize) * scale));
    const glm::vec2 box = glm::round(rect.size * scale);
    // Compared in place: texts are drawn every frame and change seldom.
    const bool current = key_.atlasGeneration == atlas.Generation() && key_.pixelSize == pixelSize &&
                         key_.minPixelSize == minPixelSize && key_.box == box &&
                         key_.alignment == alignment && key_.lineSpacing == lineSpacing &&
                         key_.wrap == wrap && key_.bestFit == bestFit && key_.text == text &&
                         key_.font == font;
    if (!current) {
        std::shared_ptr<const Font> face = Font::Load(font);
        // The key is left as it was, so the next call tries the font again.
        if (!face) return;
        const TextSettings settings{pixelSize, alignment, lineSpacing, wrap, box};
        const std::u32string decoded = DecodeUtf8(text);
        layout_ = bestFit ? LayoutTextBestFit(*face, decoded, settings, minPixelSize, atlas)
                          : LayoutText(*face, decoded, settings, atlas);
        // Laying out may have grown or cleared the atlas; the key holds the generation it matches.
        key_ = LayoutKey{text,      font,        pixelSize, minPixelSize, box,
                         alignment, lineSpacing, wrap,      bestFit,      atlas.Generation()};
    }

    // Glyphs are placed in whole pixels; so is the rectangle's corner when nothing turns the text.
    Affine2 placed = toScreen;
    // Glyph positions count from the rectangle's minimum corner, not from the pivot.
    placed.origin = toScreen(rect.min);
    if (toScreen.AxisAligned()) placed.origin = glm::round(placed.origin);
    // The scale already went into the pixel size, so it is taken out of the axes here; otherwise
    // 30 pixels at scale 1.5 would cover 45.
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
    // The effect keeps its own colour but takes on the text's alpha, so both fade together.
    const glm::vec4 effectTone = effectColor * glm::vec4(1, 1, 1, tone.a);
    // Whole pixels keep the copies aligned with the glyph grid; a distance of 2 at scale 1.5
    // becomes 3.
    const glm::vec2 distance = glm::round(effectDistance * scale);
    if (effect == TextEffect::Shadow) emit(distance, effectTone);
    if (effect == TextEffect::Outline)
        for (glm::vec2 corner : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)})
            emit(distance * corner, effectTone);
    // The text itself goes in last, so that it lies over its effect copies.
    emit(glm::vec2(0), tone);
}

}  // namespace eq::ui
