#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Sprite.h"

namespace eq::ui {

enum class ImageType { Simple, Filled };
EQ_ENUM_NAMES(ImageType, {ImageType::Simple, "Simple"}, {ImageType::Filled, "Filled"})
EQ_ENUM_NAMES(FillMethod, {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Radial360, "Radial360"})

// A coloured rectangle, a generated shape or a PNG sprite. Filled images show only a part: from the
// left edge (horizontal) or clockwise from the top (radial), fillAmount of the whole.
class Image : public Graphic {
public:
    std::string sprite;  // resource path of a PNG; when empty, the shape is drawn
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 16;  // RoundedRect, in canvas units
    bool preserveAspect = false;
    ImageType imageType = ImageType::Simple;  // "type" names the component in scene files
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;

    template <class V>
    void Visit(V& v) {
        Graphic::Visit(v);
        FIELD(sprite);
        FIELD(shape);
        FIELD(cornerRadius);
        FIELD(preserveAspect);
        FIELD(imageType);
        FIELD(fillMethod);
        FIELD(fillAmount);
    }

    void Populate(UiMesh& mesh, const Rect& rect, const Affine2& toScreen) override;

private:
    // The loaded sprite, kept while `sprite` names it.
    std::shared_ptr<Sprite> loaded_;
    std::string loadedPath_;
};

}  // namespace eq::ui
