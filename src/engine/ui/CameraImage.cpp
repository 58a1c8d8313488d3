/*
 * Lends a camera a render texture while enabled and draws that texture as one quad, remembering
 * which camera holds it so that the loan can be undone.
 */
#include "engine/ui/CameraImage.h"

#include <cmath>

namespace eq::ui {

void CameraImage::OnEnable() {
    Attach(true);
}

void CameraImage::OnDisable() {
    Attach(false);
}

void CameraImage::Attach(bool attach) {
    // Taken back only if the camera still draws into this target; a texture set on it since then
    // is left alone.
    if (attached_ && attached_->targetTexture() == target_.get()) attached_->SetTargetTexture(nullptr);
    attached_ = Ref<Camera>();
    if (attach && camera) {
        camera->SetTargetTexture(target_.get());
        attached_ = camera;
    }
}

void CameraImage::Populate(UiMesh& mesh, const Rect& rect, const Affine2& toScreen) {
    // Notices a camera swapped while enabled.
    if (camera != attached_) Attach(true);
    UiQuad quad;
    quad.corners = ScreenCorners(rect, toScreen);
    quad.halfSize = rect.size * glm::vec2(toScreen.ScaleX(), toScreen.ScaleY()) * 0.5f;
    // Sized before the early return, so the target follows the rectangle even when nothing can be
    // shown yet.
    target_->SetSize(glm::ivec2(std::lround(quad.halfSize.x * 2), std::lround(quad.halfSize.y * 2)));
    if (!attached_ || target_->Texture() == 0) return;
    quad.color = DrawColor();
    quad.shade = Shade::Texture;
    quad.texture = static_cast<TextureSource*>(&source_);
    // A framebuffer's rows start at the bottom.
    quad.uvMin = {0, 1};
    quad.uvMax = {1, 0};
    mesh.Add(quad);
}

}  // namespace eq::ui
