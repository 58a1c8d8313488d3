#pragma once
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Graphic.h"

namespace eq {
class Scene;
}

namespace eq::ui {

class Canvas;

// One graphic as the last layout left it: its rectangle and where that lands on screen.
struct PlacedGraphic {
    Ref<Graphic> graphic;
    Rect rect;
    Affine2 toScreen;
};

// Lays out the enabled canvases of a scene for the screen and lists the graphics in drawing order:
// canvases by sorting order, then each tree depth first, a parent before its children and later
// siblings after earlier ones (so on top). Inactive objects and everything under them are left out.
// A canvas is laid out again only when something under it changed (its transform's hierarchy
// version moved on), when it moved, or when the screen or its own settings changed. Even then a
// subtree under which nothing changed is not walked: it places what it placed in the canvas's last
// pass. Those runs are kept on the RectTransforms, for the one layout of a scene: a second layout of
// the same tree still lays out right, but makes the other walk the tree in full once.
class CanvasLayout {
public:
    // Brings `placed` up to date. It is written over whenever a canvas was laid out again or the
    // canvases changed; otherwise it is left as the last call made it.
    void Update(const Scene& scene, glm::vec2 screen, std::vector<PlacedGraphic>& placed);
    // The next Update lays every canvas out and writes `placed` afresh.
    void Forget() { canvases_.clear(); }

    // What the last Update worked out afresh: canvases laid out again, and objects under them whose
    // rectangles and graphics were worked out rather than taken from the pass before.
    int canvasesLaidOut() const { return canvasesLaidOut_; }
    int objectsLaidOut() const { return objectsLaidOut_; }

private:
    struct LaidOut {
        Ref<Canvas> canvas;
        std::uint64_t pass = 0;  // the last pass, 0 before the first
        std::uint64_t version = 0;
        glm::mat4 world{0};
        Rect rect;
        std::vector<PlacedGraphic> placed;
        std::vector<PlacedGraphic> building;  // the next pass's list, kept for its room
    };
    // Moves the records of the canvases of `found` into their order, a fresh one for a newcomer.
    void Match(const std::vector<Canvas*>& found);

    std::vector<LaidOut> canvases_;  // in drawing order
    std::vector<LaidOut> spare_;     // records of canvases gone, kept for their room
    std::vector<Canvas*> found_;
    int canvasesLaidOut_ = 0;
    int objectsLaidOut_ = 0;
};

}  // namespace eq::ui
