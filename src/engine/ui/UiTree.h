#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Graphic.h"

namespace eq {
class Scene;
}

namespace eq::ui {

// One graphic as the last layout left it: its rectangle and where that lands on screen.
struct PlacedGraphic {
    Ref<Graphic> graphic;
    Rect rect;
    Affine2 toScreen;
};

// Lays out every enabled canvas of the scene for the screen and lists the graphics in drawing order:
// canvases by sorting order, then each tree depth first, a parent before its children and later
// siblings after earlier ones (so on top). Inactive objects and everything under them are left out.
// `placed` is cleared first.
void LayOutCanvases(const Scene& scene, glm::vec2 screen, std::vector<PlacedGraphic>& placed);

}  // namespace eq::ui
