#pragma once
#include <array>
#include <cstdint>

#include <glm/mat4x4.hpp>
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
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    // Each setter that changes a value tells the canvas above to lay out again.
    void SetAnchorMin(glm::vec2 anchor) { Set(anchorMin_, anchor); }
    void SetAnchorMax(glm::vec2 anchor) { Set(anchorMax_, anchor); }
    void SetPivot(glm::vec2 pivot) { Set(pivot_, pivot); }
    void SetAnchoredPosition(glm::vec2 position) { Set(anchoredPosition_, position); }
    void SetSizeDelta(glm::vec2 size) { Set(sizeDelta_, size); }

    template <class V>
    void Visit(V& v) {
        v("anchorMin", anchorMin_);
        v("anchorMax", anchorMax_);
        v("pivot", pivot_);
        v("anchoredPosition", anchoredPosition_);
        v("sizeDelta", sizeDelta_);
        // A visit may have written any field (a template read, a live edit).
        MarkChanged();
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

    // What the canvas layout last placed from this object's subtree, kept by that layout: a run of its
    // list of placed graphics, and what the run was worked out from.
    struct PlacedRun {
        std::uint64_t pass = 0;     // the layout pass that wrote the run
        std::uint64_t version = 0;  // the transform's hierarchy version after that pass
        Rect parent;
        glm::mat4 world{0};
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    PlacedRun& placedRun() { return placedRun_; }

private:
    void Set(glm::vec2& field, glm::vec2 value) {
        if (field == value) return;
        field = value;
        MarkChanged();
    }
    void MarkChanged();

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0};
    glm::vec2 sizeDelta_{100};
    Rect rect_;
    PlacedRun placedRun_;
    glm::vec2 drivenPosition_{0};
    bool driven_ = false;
};

// Both anchors at once, the usual way code moves a marker to a point of its parent.
inline void SetAnchors(RectTransform& rect, glm::vec2 anchor) {
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
}

}  // namespace eq::ui
