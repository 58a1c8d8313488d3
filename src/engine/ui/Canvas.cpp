#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace eq::ui {
namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
void Forget(Canvas* canvas) {
    auto& canvases = Enabled();
    canvases.erase(std::remove(canvases.begin(), canvases.end(), canvas), canvases.end());
}
}  // namespace

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float t = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

void Canvas::ApplyScreen(glm::vec2 screen) {
    scaleFactor_ = ScaleFor(screen, referenceResolution, matchWidthOrHeight);
    const glm::vec2 size = screen / scaleFactor_;
    rect_ = Rect{-size * 0.5f, size};
    Transform* own = transform();
    const glm::vec3 position(screen * 0.5f, 0);
    const glm::vec3 scale(scaleFactor_, scaleFactor_, 1);
    // Under a turned parent the position read back differs from the one set by rounding; within a
    // thousandth of a pixel it is where it belongs, and writing it again would lay the canvas out again.
    if (glm::any(glm::greaterThan(glm::abs(own->position() - position), glm::vec3(1e-3f))))
        own->SetPosition(position);
    if (own->localScale() != scale) own->SetLocalScale(scale);
    if (auto* rectTransform = GetComponent<RectTransform>()) rectTransform->ApplyRoot(size);
}

void Canvas::ActiveIn(const Scene& scene, std::vector<Canvas*>& found) {
    found.clear();
    for (Canvas* canvas : Enabled())
        if (canvas->scene() == &scene && canvas->isActiveAndEnabled() && !canvas->IsDestroyed())
            found.push_back(canvas);
    // Insertion sort: stable like stable_sort, without its buffer, and there are only a few canvases.
    for (std::size_t i = 1; i < found.size(); ++i) {
        Canvas* canvas = found[i];
        std::size_t j = i;
        for (; j > 0 && found[j - 1]->sortingOrder > canvas->sortingOrder; --j) found[j] = found[j - 1];
        found[j] = canvas;
    }
}

Canvas::~Canvas() {
    Forget(this);
}

void Canvas::OnEnable() {
    Forget(this);
    Enabled().push_back(this);
}
void Canvas::OnDisable() {
    Forget(this);
}

}  // namespace eq::ui
