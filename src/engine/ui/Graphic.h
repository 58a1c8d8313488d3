#pragma once
#include <glm/vec4.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UiMesh.h"

namespace eq::ui {

// Something the UI draws in its object's rectangle: an image or a text. A raycast target catches
// touches, so controls under it and the game behind it do not get them.
class Graphic : public Component {
public:
    glm::vec4 color{1};
    bool raycastTarget = true;

    template <class V>
    void Visit(V& v) {
        FIELD(color);
        FIELD(raycastTarget);
    }

    // Multiplies the colour while drawing; controls use it for their pressed and disabled looks.
    glm::vec4 tint() const { return tint_; }
    void SetTint(const glm::vec4& tint) { tint_ = tint; }
    glm::vec4 DrawColor() const { return color * tint_; }

    // Appends this graphic's quads for its rectangle (own space) and its mapping to the screen.
    virtual void Populate(UiMesh& mesh, const Rect& rect, const Affine2& toScreen) = 0;

private:
    glm::vec4 tint_{1};
};

// The four screen corners of a local rectangle, in UiQuad order.
std::array<glm::vec2, 4> ScreenCorners(const Rect& rect, const Affine2& toScreen);

}  // namespace eq::ui
