#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/ui/Affine2.h"

namespace eq {
class Scene;
}

namespace eq::ui {

// The root of a UI tree drawn over the game. It is laid out for a portrait reference resolution and
// scaled to fit the screen: matchWidthOrHeight 0 fits the width, 1 the height, values between blend
// the two (in log space, so halving one side and doubling the other cancel out).
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{750, 1334};
    float matchWidthOrHeight = 0.5f;
    // Canvases with a higher order are drawn later, on top.
    int sortingOrder = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(referenceResolution);
        FIELD(matchWidthOrHeight);
        FIELD(sortingOrder);
    }

    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match);

    // Screen pixels per canvas unit, as of the last layout.
    float scaleFactor() const { return scaleFactor_; }
    // The canvas rectangle in its own units (the screen divided by the scale factor).
    const Rect& rect() const { return rect_; }

    // Sizes the canvas for the screen and writes its Transform: centred, scaled by the factor.
    void ApplyScreen(glm::vec2 screen);

    // Enabled canvases of a scene, in drawing order (sortingOrder, then the order they were enabled),
    // written over `found`.
    static void ActiveIn(const Scene& scene, std::vector<Canvas*>& found);

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
    Rect rect_;
};

}  // namespace eq::ui
