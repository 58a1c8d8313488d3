#pragma once
#include <memory>

#include "engine/assets/RefJson.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace eq::ui {

// Shows what a camera draws, in this object's rectangle and in the UI's drawing order, so a 3D view
// can sit between a page's background and its buttons. While enabled it hands the camera a texture
// the size of the rectangle on screen; the camera then draws only into it. The size follows the
// rectangle a frame late, and the first frame of a new size shows nothing.
class CameraImage : public Graphic {
public:
    Ref<Camera> camera;

    template <class V>
    void Visit(V& v) {
        Graphic::Visit(v);
        FIELD(camera);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Populate(UiMesh& mesh, const Rect& rect, const Affine2& toScreen) override;

    RenderTexture& target() { return *target_; }

private:
    // The texture as the UI renderer samples it.
    class Source final : public TextureSource {
    public:
        explicit Source(RenderTexture& texture) : texture_(texture) {}
        unsigned Texture() override { return texture_.Texture(); }

    private:
        RenderTexture& texture_;
    };

    void Attach(bool attach);

    std::unique_ptr<RenderTexture> target_ = std::make_unique<RenderTexture>();
    Source source_{*target_};
    // The camera given the texture, so it is taken back from that one even if `camera` changed.
    Ref<Camera> attached_;
};

}  // namespace eq::ui
