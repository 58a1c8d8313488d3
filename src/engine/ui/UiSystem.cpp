/*
 * Runs the UI through a frame: touches, drawing, then clean-up. PollInput and BuildMesh both call
 * Refresh, which brings the event system's target list up to date; the mesh is built from that
 * same list, so touch and drawing share one layout. Refresh runs again at render time because game
 * code may have changed the UI since input. One mesh is reused for the canvases and then for the
 * labels.
 */
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Screen.h"
#include "engine/ui/ScreenLabels.h"
#include "engine/ui/UICamera.h"

namespace eq::ui {
namespace {

glm::vec2 ScreenSize() {
    return glm::vec2(Screen::width(), Screen::height());
}

// Immediate-mode labels are laid out like any text, in screen pixels with the origin at the top left.
void AddLabel(UiMesh& mesh, const ScreenLabels::Label& label) {
    std::shared_ptr<const Font> font = Font::Default();
    if (!font || label.text.empty()) return;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    const TextSettings settings{label.fontSize, label.alignment, 1, false,
                                glm::vec2(label.rect.width, label.rect.height)};
    const TextLayoutResult layout = LayoutText(*font, DecodeUtf8(label.text), settings, atlas);
    // Turns the label's top-left origin into the bottom-left one of the mesh: on a screen 1080
    // high, y 20 and height 40 put the bottom edge at 1020. Rounding keeps glyphs on whole pixels.
    const glm::vec2 origin(std::round(label.rect.x), std::round(static_cast<float>(Screen::height()) -
                                                                label.rect.y - label.rect.height));
    for (const PlacedGlyph& glyph : layout.glyphs) {
        UiQuad quad;
        const glm::vec2 lo = origin + glyph.min;
        const glm::vec2 hi = origin + glyph.max;
        quad.corners = {lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)};
        quad.uvMin = glyph.uvMin;
        quad.uvMax = glyph.uvMax;
        quad.color = label.color;
        quad.shade = Shade::Coverage;
        quad.texture = &atlas;
        mesh.Add(quad);
    }
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
    events_.coveredAt = [this](glm::vec2 screen) { return devPanels_.IsPointerOver(screen); };
    // Developer panels take touches even while the game's UI is hidden.
    Input::SetPointerOverUITest([this](int fingerId) {
        // A finger that isn't among the current touches skips the panels and falls through to the
        // UI's own test.
        for (const Touch& touch : Input::touches())
            if (touch.fingerId == fingerId && devPanels_.IsPointerOver(touch.position)) return true;
        return IsShowing() && events_.IsPointerOverUI(fingerId);
    });
    Input::SetCaptureTests([this](glm::vec2 screen) { return devPanels_.IsPointerOver(screen); },
                           [this] { return devPanels_.WantsKeyboard(); });
}

UiSystem::~UiSystem() {
    // The installed tests capture this, so they must be gone before the object is.
    Input::SetPointerOverUITest(nullptr);
    Input::SetCaptureTests(nullptr, nullptr);
}

void UiSystem::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled_) events_.Reset();
}

bool UiSystem::IsShowing() const {
    return enabled_ && UICamera::ShowsUI(scene_);
}

void UiSystem::Refresh() {
    if (!IsShowing()) {
        // CanvasLayout::Update rewrites the list only when something changed, so the layout is
        // forgotten along with it; otherwise the list could stay empty when the UI shows again.
        events_.targets().clear();
        layout_.Forget();
        return;
    }
    layout_.Update(scene_, ScreenSize(), events_.targets());
}

void UiSystem::PollInput() {
    const bool showing = IsShowing();
    Refresh();
    if (!showing) {
        events_.Reset();
        return;
    }
    events_.Process(Input::touches());
}

const UiMesh& UiSystem::BuildMesh() {
    Refresh();
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Text that fills the atlas makes it grow or start over, which moves glyphs already placed this
    // frame; the second pass places everything against the atlas as it now is.
    for (int pass = 0; pass < 2; ++pass) {
        const std::uint64_t generation = atlas.Generation();
        mesh_.Clear();
        for (const PlacedGraphic& placed : events_.targets())
            if (Graphic* graphic = placed.graphic.get())
                graphic->Populate(mesh_, placed.rect, placed.toScreen);
        // An unchanged generation means every glyph position in the mesh still holds, so one pass
        // is usually enough. The limit of two keeps text that overfills the atlas from looping for
        // ever.
        if (atlas.Generation() == generation) break;
    }
    return mesh_;
}

void UiSystem::Render() {
    lastDrawCalls_ = 0;
    const bool drawing = GraphicsContext::Current() != nullptr;
    const glm::ivec2 viewport(Screen::width(), Screen::height());
    // World texts don't depend on IsShowing: they are drawn even while the UI is hidden.
    if (drawing)
        if (Camera* camera = Camera::main()) lastDrawCalls_ += worldText_.Draw(scene_, *camera);
    // Without a context nothing is drawn, so the mesh is not built either.
    if (drawing && IsShowing()) lastDrawCalls_ += renderer_.Draw(BuildMesh(), viewport);
    // Not counted in lastDrawCalls_.
    if (drawing) devPanels_.Render(scene_);
    if (drawing && !ScreenLabels::Pending().empty()) {
        // The canvases are already drawn, so their mesh can be overwritten.
        mesh_.Clear();
        for (const ScreenLabels::Label& label : ScreenLabels::Pending()) AddLabel(mesh_, label);
        lastDrawCalls_ += renderer_.Draw(mesh_, viewport);
    }
}

void UiSystem::EndFrame() {
    // Labels last one frame, even one without a context in which they weren't drawn, so they don't
    // pile up.
    ScreenLabels::Clear();
}

}  // namespace eq::ui
