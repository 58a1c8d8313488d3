/*
 * Moves the container by its current speed on each frame of play, and turns it when a corner event
 * arrives. The speed comes from the base class; the turn is a tween that runs on its own and
 * changes only the yaw.
 */
#include "player/CharacterForwardMovement.h"

#include "core/ActionsController.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "helpers/EventLink.h"
#include "player/PlayState.h"

void CharacterForwardMovement::Subscribe(bool _subscribe) {
    // The base links must be kept: without them no event would start or stop the speed.
    CharacterForwardBase::Subscribe(_subscribe);
    LinkEvent(ActionsController::Instance()->gameplayEvents().onLayerCornerTrigger, this,
              &CharacterForwardMovement::RotateForCorner, _subscribe);
}

void CharacterForwardMovement::Update() {
    if (!PlayState::IsPlaying()) return;
    eq::Transform* container = transform();
    container->Translate(container->forward() * CharacterSpeed * eq::Time::deltaTime());
}

void CharacterForwardMovement::RotateForCorner(LayerCornerType _cornerType) {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    if (!cohort) return;
    const CornerRotation& corner = cohort->mechanics.cornerRotationInfo;
    const glm::vec3 start = transform()->localEulerAngles();
    // A right corner turns right; anything else turns left.
    const float turn = _cornerType == LayerCornerType::Right ? 90.0f : -90.0f;
    eq::Ref<eq::Transform> container = transform();
    eq::Tween tween;
    tween.from = start.y;
    // The target isn't wrapped to 360: from a yaw of 270 a right turn runs to 360, not back down
    // to 0.
    tween.to = start.y + turn;
    tween.duration = corner.rotationTime;
    tween.curve = &corner.rotationCurve;
    // Pitch and roll stay as they were when the turn began. The container can be destroyed during
    // the turn, when the character is recreated, hence the check.
    tween.onUpdate = [container, start](float _yaw) {
        if (eq::Transform* node = container.get()) node->SetLocalEulerAngles({start.x, _yaw, start.z});
    };
    eq::TweenRunner::Instance()->Start(std::move(tween));
}
