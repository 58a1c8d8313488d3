/*
 * Moves one coin from where it appeared to the counter. PlayAnim schedules StartMove, which fixes
 * both ends of the path, and Update then follows the cohort's curves until the move time is over
 * and destroys the coin.
 */
#include "ui/rewards/UICollectMoveTo.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "design/ArtSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ui/rewards/RewardDesign.h"

void UICollectMoveTo::Start() {
    rect = GetComponent<eq::ui::RectTransform>();
}

void UICollectMoveTo::PlayAnim(eq::Ref<eq::ui::RectTransform> _endRect) {
    endRect = _endRect;
    if (anim) anim->Play();
    // A clip of 0.5 seconds makes the coin leave 0.5 to 0.8 seconds after the call.
    Invoke([this] { StartMove(); }, AnimTime() + eq::Random::Range(0.0f, kMaxStagger));
}

float UICollectMoveTo::AnimTime() const {
    const eq::AnimationClip* clip = anim ? anim->defaultClip() : nullptr;
    return clip ? clip->Length() : 0.0f;
}

void UICollectMoveTo::StartMove() {
    isMoving = true;
    moveStartTime = eq::Time::time();
    startPos = glm::vec2(transform()->position());
    // Read once, so a counter that moves later is not followed; without a target the coin shrinks
    // in place.
    endPos = endRect ? glm::vec2(endRect->transform()->position()) : startPos;
}

void UICollectMoveTo::Update() {
    if (!isMoving) return;
    const CoinCollectAnimInfo& design = LoadedArtDesign().coinCollectAnim;
    // A move time of zero or less ends the move in the first update instead of dividing by it.
    const float t = design.moveTime > 0 ? (eq::Time::time() - moveStartTime) / design.moveTime : 1.0f;
    const float at = std::clamp(t, 0.0f, 1.0f);
    const glm::vec2 position = glm::mix(startPos, endPos, design.moveCurve.Evaluate(at));
    transform()->SetPosition(glm::vec3(position, 0));
    const float scale = glm::mix(1.0f, 0.0f, design.scaleDownCurve.Evaluate(at));
    transform()->SetLocalScale(glm::vec3(scale, scale, 0));
    if (t >= 1) {
        isMoving = false;
        scene()->Destroy(gameObject());
    }
}
