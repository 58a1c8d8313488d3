/*
 * Maps a local rectangle's corners to the screen, going right first, while
 * RectTransform::GetScreenCorners goes up first.
 */
#include "engine/ui/Graphic.h"

namespace eq::ui {

std::array<glm::vec2, 4> ScreenCorners(const Rect& rect, const Affine2& toScreen) {
    const glm::vec2 lo = rect.min;
    const glm::vec2 hi = rect.max();
    return {toScreen(lo), toScreen({hi.x, lo.y}), toScreen(hi), toScreen({lo.x, hi.y})};
}

}  // namespace eq::ui
