#pragma once
#include <glm/vec2.hpp>

#include "engine/anim/Animation.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// One coin of a balloon's reward: it plays its own clip where it appeared, waits a moment of its own
// so the coins leave one by one, then flies to the counter, shrinking, and goes.
class UICollectMoveTo : public eq::Component {
public:
    eq::Ref<eq::Animation> anim;

    template <class V>
    void Visit(V& v) {
        FIELD(anim);
    }

    // The longest a coin waits past its clip before it sets off.
    static constexpr float kMaxStagger = 0.3f;

    void Start() override;
    void Update() override;

    void PlayAnim(eq::Ref<eq::ui::RectTransform> _endRect);
    // The length of the clip; 0 without one.
    float AnimTime() const;
    void StartMove();

    bool isMoving = false;
    float moveStartTime = 0;
    glm::vec2 startPos{0};
    glm::vec2 endPos{0};

private:
    eq::Ref<eq::ui::RectTransform> rect;
    eq::Ref<eq::ui::RectTransform> endRect;
};
