#pragma once
#include <array>

#include <glm/vec2.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Affine2.h"

namespace eq::ui {

// Places a UI object inside its parent's rectangle. Each anchor is a point of the parent's rectangle
// (0,0 its bottom left, 1,1 its top right); the object's own rectangle stretches between the two
// anchors, grown by sizeDelta, and its pivot sits anchoredPosition away from the anchors' pivot point.
// The layout writes the result into the object's Transform (the pivot's position in the parent), so
// the Transform's world position is in screen pixels and its rotation and scale turn and grow the
// rectangle about the pivot. Code that moves the Transform moves anchoredPosition with it.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0};
    glm::vec2 sizeDelta{100};

    template <class V>
    void Visit(V& v) {
        FIELD(anchorMin);
        FIELD(anchorMax);
        FIELD(pivot);
        FIELD(anchoredPosition);
        FIELD(sizeDelta);
    }

    // As of the last layout: the rectangle in the object's own space, and its size.
    const Rect& rect() const { return rect_; }
    glm::vec2 size() const { return rect_.size; }
    // Own space to screen pixels (origin bottom left), from the Transform.
    Affine2 LocalToScreen() const;
    // Bottom left, top left, top right, bottom right, in screen pixels.
    std::array<glm::vec2, 4> GetScreenCorners() const;

    // Lays this object out in a parent rectangle (in the parent's own space).
    void ApplyLayout(const Rect& parent);
    // The rectangle of a canvas, which fills the screen centred on its pivot.
    void ApplyRoot(glm::vec2 size) { rect_ = Rect{-size * 0.5f, size}; }

private:
    Rect rect_;
    glm::vec2 drivenPosition_{0};
    bool driven_ = false;
};

// Both anchors at once, the usual way code moves a marker to a point of its parent.
inline void SetAnchors(RectTransform& rect, glm::vec2 anchor) {
    rect.anchorMin = rect.anchorMax = anchor;
}

}  // namespace eq::ui
