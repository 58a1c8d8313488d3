/*
 * Works out a UI object's rectangle from its anchors and writes the pivot's position into the
 * Transform. Screen corners are read back through the Transform's world matrix, so they are right
 * only after ApplyLayout or ApplyRoot has set the rectangle.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace eq::ui {

Affine2 RectTransform::LocalToScreen() const {
    return Affine2::From(transform()->localToWorldMatrix());
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
    const Affine2 toScreen = LocalToScreen();
    const glm::vec2 lo = rect_.min;
    const glm::vec2 hi = rect_.max();
    return {toScreen(lo), toScreen({lo.x, hi.y}), toScreen(hi), toScreen({hi.x, lo.y})};
}

void RectTransform::MarkChanged() {
    // Fields can be set or visited while the component has no object, and then there is no
    // Transform to tell.
    if (gameObject()) transform()->MarkHierarchyChanged();
}

void RectTransform::ApplyLayout(const Rect& parent) {
    Transform* own = transform();
    const glm::vec3 local = own->localPosition();
    // Someone moved the Transform since the last layout: that move belongs to anchoredPosition.
    if (driven_ && (local.x != drivenPosition_.x || local.y != drivenPosition_.y))
        anchoredPosition_ += glm::vec2(local) - drivenPosition_;

    // With a parent from 0 to 400, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the size is 380,
    // the position 200 and the own rectangle starts at -190.
    const glm::vec2 anchorLow = parent.min + parent.size * anchorMin_;
    const glm::vec2 anchorHigh = parent.min + parent.size * anchorMax_;
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta_;
    const glm::vec2 position = anchorLow + (anchorHigh - anchorLow) * pivot_ + anchoredPosition_;
    rect_ = Rect{-pivot_ * size, size};
    if (!driven_ || position != drivenPosition_ || local.x != position.x || local.y != position.y)
        own->SetLocalPosition(glm::vec3(position, local.z));
    drivenPosition_ = position;
    driven_ = true;
}

}  // namespace eq::ui
