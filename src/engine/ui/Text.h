#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace eq::ui {

enum class TextEffect { None, Shadow, Outline };
EQ_ENUM_NAMES(TextEffect, {TextEffect::None, "None"}, {TextEffect::Shadow, "Shadow"},
              {TextEffect::Outline, "Outline"})

// Text in its object's rectangle. Glyphs are rasterised at the size they have on screen (font size
// times the canvas scale and any scaling of the object), so they stay crisp on every window.
class Text : public Graphic {
public:
    std::string text;
    std::string font;   // a font file name; empty for the default UI font
    int fontSize = 40;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;
    // Shrinks the size, down to minFontSize, until the text fits its rectangle.
    bool bestFit = false;
    int minFontSize = 10;
    TextEffect effect = TextEffect::None;
    glm::vec4 effectColor{0, 0, 0, 0.5f};
    glm::vec2 effectDistance{2, -2};  // canvas units

    template <class V>
    void Visit(V& v) {
        Graphic::Visit(v);
        FIELD(text);
        FIELD(font);
        FIELD(fontSize);
        FIELD(alignment);
        FIELD(lineSpacing);
        FIELD(wrap);
        FIELD(bestFit);
        FIELD(minFontSize);
        FIELD(effect);
        FIELD(effectColor);
        FIELD(effectDistance);
    }

    void Populate(UiMesh& mesh, const Rect& rect, const Affine2& toScreen) override;

    // The font size of the last layout in screen pixels (after best fit).
    int renderedPixelSize() const { return layout_.pixelSize; }
    // Every line and word of the last layout fit the rectangle.
    bool fits() const { return layout_.fits; }

private:
    // The inputs of the cached layout; any change lays the text out again.
    struct LayoutKey {
        std::string text;
        std::string font;
        int pixelSize = 0;
        int minPixelSize = 0;
        glm::vec2 box{0};
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1;
        bool wrap = true;
        bool bestFit = false;
        std::uint64_t atlasGeneration = 0;
    };

    LayoutKey key_;
    TextLayoutResult layout_;
};

}  // namespace eq::ui
