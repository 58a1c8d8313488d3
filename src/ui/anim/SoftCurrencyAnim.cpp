/*
 * Flies a coin across the page in a straight line, paced by the art design's curve. PlayAnim works
 * out both ends in the parent's coordinates and starts the clock; Update then moves the coin until
 * the time is up and gives it back for reuse.
 */
#include "ui/anim/SoftCurrencyAnim.h"

#include <algorithm>

#include <glm/common.hpp>

#include "camera/CameraManager.h"
#include "design/ArtSettings.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICamera.h"
#include "helpers/PopupPool.h"
#include "player/PlayerController.h"

namespace {
// Null until a cohort with an art design is loaded. The pointer refers into the cohort and is not
// owned.
const ArtDesign* LoadedArt() {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    return cohort && cohort->artDesign ? &*cohort->artDesign : nullptr;
}
}  // namespace

void SoftCurrencyAnim::Awake() {
    if (const ArtDesign* art = LoadedArt()) animCurve = art->softCurrencyUIAnimCurve();
}

void SoftCurrencyAnim::PlayAnim(eq::ui::RectTransform* _endRect, eq::Transform* _coinTransform) {
    inAnim = true;
    animStartTime = eq::Time::time();
    const PlayerController* player = PlayerController::Instance();
    if (_coinTransform && player && player->cameraManager)
        startPos = player->cameraManager->WorldToViewportPoint(_coinTransform->position());
    // A rectangle's transform sits at its pivot in screen pixels.
    if (_endRect)
        endPos = eq::ui::UICamera::ScreenToViewportPoint(glm::vec2(_endRect->transform()->position()));

    rt = GetComponent<eq::ui::RectTransform>();
    eq::Transform* parent = transform()->parent();
    if (auto* parentRect = parent ? parent->gameObject()->GetComponent<eq::ui::RectTransform>() : nullptr) {
        parentSize = parentRect->size();
        // Viewport points run from 0 to 1 from a corner, while the anchored position is measured
        // from the centre. In a parent 1000 wide, 0.75 becomes 750 - 500 = 250.
        startPos = startPos * parentSize - parentSize / 2.0f;
        endPos = endPos * parentSize - parentSize / 2.0f;
    }

    if (const ArtDesign* art = LoadedArt()) {
        animTime = art->softCurrencyUIAnimTime();
        animCurve = art->softCurrencyUIAnimCurve();
    }
    // Placed at once, so a reused coin doesn't show where its last flight ended until the next
    // Update.
    if (rt) rt->SetAnchoredPosition(startPos);
}

void SoftCurrencyAnim::Update() {
    if (!inAnim) return;
    // A zero time means no flight: the coin lands at once.
    const float t = animTime > 0 ? (eq::Time::time() - animStartTime) / animTime : 1.0f;
    // The clamp keeps the coin between its two ends even where the curve overshoots.
    const float along = std::clamp(animCurve.Evaluate(t), 0.0f, 1.0f);
    if (rt) rt->SetAnchoredPosition(glm::mix(startPos, endPos, along));
    if (t >= 1) {
        // Cleared before the object is handed back, so a reused coin stays idle until PlayAnim
        // runs again.
        inAnim = false;
        PopupPool::Finish(*gameObject());  // waits in its page's pool for the next coin
    }
}
