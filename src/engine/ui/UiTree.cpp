#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eq::ui {
namespace {

bool SameRect(const Rect& a, const Rect& b) {
    return a.min == b.min && a.size == b.size;
}

// One layout of a canvas: what its last pass placed, and the list this one writes.
struct Pass {
    std::uint64_t number;
    std::uint64_t previous;
    const std::vector<PlacedGraphic>& last;
    std::vector<PlacedGraphic>& placed;
    int objectsLaidOut = 0;
};

// A subtree that the previous pass placed and under which nothing changed since (no move, no switch,
// no field), laid in the same parent rectangle at the same place on screen, places what it placed then.
bool ReusedRun(RectTransform& rectTransform, const Rect& parentRect, Pass& pass) {
    RectTransform::PlacedRun& run = rectTransform.placedRun();
    const Transform* own = rectTransform.transform();
    if (run.pass != pass.previous || run.version != own->hierarchyVersion() ||
        !SameRect(run.parent, parentRect) || run.world != own->localToWorldMatrix())
        return false;
    const auto from = pass.last.begin() + run.first;
    run.first = static_cast<std::uint32_t>(pass.placed.size());
    run.pass = pass.number;
    pass.placed.insert(pass.placed.end(), from, from + run.count);
    return true;
}

void LayOut(GameObject& object, const Rect& parentRect, bool isRoot, Pass& pass) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    Rect rect = parentRect;
    // Objects without a RectTransform share their parent's rectangle.
    RectTransform* rectTransform = isRoot ? nullptr : object.GetComponent<RectTransform>();
    if (rectTransform) {
        if (ReusedRun(*rectTransform, parentRect, pass)) return;
        rectTransform->ApplyLayout(parentRect);
        rect = rectTransform->rect();
    }
    ++pass.objectsLaidOut;
    const std::size_t first = pass.placed.size();
    Affine2 toScreen;
    bool mapped = false;
    for (const auto& component : object.components()) {
        auto* graphic = ComponentCast<Graphic>(component.get());
        if (!graphic || !graphic->enabled() || graphic->IsDestroyed()) continue;
        if (!mapped) {
            toScreen = Affine2::From(object.transform()->localToWorldMatrix());
            mapped = true;
        }
        pass.placed.push_back({Ref<Graphic>(graphic), rect, toScreen});
    }
    for (Transform* child : object.transform()->children()) LayOut(*child->gameObject(), rect, false, pass);
    if (!rectTransform) return;
    // Laying the children out wrote their transforms: the version to keep is the one after that.
    const Transform* own = object.transform();
    rectTransform->placedRun() = {pass.number,
                                  own->hierarchyVersion(),
                                  parentRect,
                                  own->localToWorldMatrix(),
                                  static_cast<std::uint32_t>(first),
                                  static_cast<std::uint32_t>(pass.placed.size() - first)};
}

// Numbers every pass of every canvas layout, so a run is never taken for one of another pass.
std::uint64_t NextPass() {
    static std::uint64_t passes = 0;
    return ++passes;
}

}  // namespace

void CanvasLayout::Match(const std::vector<Canvas*>& found) {
    // Records of canvases still showing are moved to their new places; the rest become spare.
    for (LaidOut& record : canvases_) spare_.push_back(std::move(record));
    canvases_.clear();
    for (Canvas* canvas : found) {
        auto same = std::find_if(spare_.begin(), spare_.end(),
                                 [canvas](const LaidOut& record) { return record.canvas.get() == canvas; });
        if (same == spare_.end()) {
            same = spare_.empty() ? spare_.emplace(spare_.end()) : spare_.end() - 1;
            same->canvas = canvas;
            same->pass = 0;
            same->placed.clear();
        }
        canvases_.push_back(std::move(*same));
        spare_.erase(same);
    }
}

void CanvasLayout::Update(const Scene& scene, glm::vec2 screen, std::vector<PlacedGraphic>& placed) {
    Canvas::ActiveIn(scene, found_);
    bool changed = found_.size() != canvases_.size();
    for (std::size_t i = 0; !changed && i < found_.size(); ++i)
        changed = canvases_[i].canvas.get() != found_[i];
    if (changed) Match(found_);
    canvasesLaidOut_ = objectsLaidOut_ = 0;
    for (LaidOut& record : canvases_) {
        Canvas* canvas = record.canvas.get();
        canvas->ApplyScreen(screen);
        const Transform* own = canvas->transform();
        // The canvas's own transform takes in a move of anything above it; its version, anything under it.
        if (record.pass != 0 && record.version == own->hierarchyVersion() &&
            record.world == own->localToWorldMatrix() && SameRect(record.rect, canvas->rect()))
            continue;
        Pass pass{NextPass(), record.pass, record.placed, record.building};
        record.building.clear();
        LayOut(*canvas->gameObject(), canvas->rect(), true, pass);
        record.placed.swap(record.building);
        record.pass = pass.number;
        // Laying out writes transforms of its own, which gives the canvas a newer version: the one to keep.
        record.version = own->hierarchyVersion();
        record.world = own->localToWorldMatrix();
        record.rect = canvas->rect();
        ++canvasesLaidOut_;
        objectsLaidOut_ += pass.objectsLaidOut;
        changed = true;
    }
    found_.clear();
    if (!changed) return;
    placed.clear();
    for (const LaidOut& record : canvases_)
        placed.insert(placed.end(), record.placed.begin(), record.placed.end());
}

}  // namespace eq::ui
