#include "engine/ui/UiTree.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eq::ui {
namespace {

void LayOut(GameObject& object, const Rect& parentRect, bool isRoot, std::vector<PlacedGraphic>& placed) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    Rect rect = parentRect;
    if (!isRoot) {
        // Objects without a RectTransform share their parent's rectangle.
        if (auto* rectTransform = object.GetComponent<RectTransform>()) {
            rectTransform->ApplyLayout(parentRect);
            rect = rectTransform->rect();
        }
    }
    Affine2 toScreen;
    bool mapped = false;
    for (const auto& component : object.components()) {
        auto* graphic = ComponentCast<Graphic>(component.get());
        if (!graphic || !graphic->enabled() || graphic->IsDestroyed()) continue;
        if (!mapped) {
            toScreen = Affine2::From(object.transform()->localToWorldMatrix());
            mapped = true;
        }
        placed.push_back({Ref<Graphic>(graphic), rect, toScreen});
    }
    for (Transform* child : object.transform()->children()) LayOut(*child->gameObject(), rect, false, placed);
}

}  // namespace

void LayOutCanvases(const Scene& scene, glm::vec2 screen, std::vector<PlacedGraphic>& placed) {
    placed.clear();
    static std::vector<Canvas*> canvases;
    Canvas::ActiveIn(scene, canvases);
    for (Canvas* canvas : canvases) {
        canvas->ApplyScreen(screen);
        LayOut(*canvas->gameObject(), canvas->rect(), true, placed);
    }
    canvases.clear();
}

}  // namespace eq::ui
