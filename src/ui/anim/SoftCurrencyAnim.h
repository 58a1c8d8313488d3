#pragma once
#include <glm/vec2.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace eq {
class Transform;
}

// A coin that flies from a collected coin's place on the screen to the coin counter, then switches its
// object off, to be used again for a later coin.
// Everything it needs is handed to PlayAnim; nothing is set in its template but its looks.
class SoftCurrencyAnim : public eq::Component {
public:
    bool inAnim = false;
    float animStartTime = 0;
    // Seconds, from the cohort's art design.
    float animTime = 0;
    eq::Ref<eq::ui::RectTransform> rt;
    // Positions relative to the parent's centre once PlayAnim has run (viewport points before).
    glm::vec2 startPos{0};
    glm::vec2 endPos{0};
    glm::vec2 parentSize{0};
    eq::AnimationCurve animCurve;

    // `_endRect` is the UI rectangle to fly to, `_coinTransform` the coin in the world.
    void PlayAnim(eq::ui::RectTransform* _endRect, eq::Transform* _coinTransform);
    // Takes the design's curve once ahead, so each flight only copies it into the room it has.
    void Awake() override;
    void Update() override;
};
