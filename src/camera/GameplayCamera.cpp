/*
 * Frames the character and follows it, and plays two kinds of scripted move: one on the camera
 * itself, one on the follow offset. Both wait out a delay through Invoke, then Update blends
 * between shared start and end fields, with BlendFactor as the clock. M1Camera and M3Camera read
 * the offset in FixedUpdate and damp the camera's local x and y toward it, so an adjustment
 * reaches the position through them. PlayIncAnim needs an attached character, so it has to be
 * called before DettachCamera.
 */
#include "camera/GameplayCamera.h"

#include <algorithm>

#include <glm/common.hpp>

#include "camera/CameraManager.h"
#include "camera/CameraMath.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {

// Angles read back in [0, 360); moves blend from the nearest angle to zero, so a camera pitched
// slightly down and moved to a fixed pitch does not swing the long way round.
glm::vec3 Signed(glm::vec3 degrees) {
    // A pitch read back as 350 becomes -10, so a blend to 10 covers 20 degrees and not 340;
    // exactly 180 stays.
    for (int axis = 0; axis < 3; ++axis)
        if (degrees[axis] > 180) degrees[axis] -= 360;
    return degrees;
}

}  // namespace

// Looked up on each call, so a newly loaded cohort counts from the next one. The defaults are
// static because a reference to them is returned.
const CameraMovementAndResInfo& GameplayCamera::CoreInfo() {
    static const CameraMovementAndResInfo defaults;
    const CohortDesign* cohort = DesignData::LoadedCohort();
    return cohort && cohort->cameraDesign ? cohort->cameraDesign->cameraCoreInfo : defaults;
}

void GameplayCamera::Awake() {
    cam = GetComponent<eq::Camera>();
}

glm::vec3 GameplayCamera::CharacterLocalPosition() const {
    const eq::Transform* followed = character.get();
    if (!followed) return glm::vec3(0);
    const eq::Transform* space = transform()->parent();
    return space ? space->InverseTransformPoint(followed->position()) : followed->position();
}

// A null character still resets the offset and rotation, but leaves the position alone and stops
// the following.
void GameplayCamera::AttachCamera(eq::Transform* _character) {
    inAdjustUpdate = false;
    inAnim = false;
    const CameraMovementAndResInfo& core = CoreInfo();
    offset = core.initialCameraOffset;
    eq::Transform* own = transform();
    own->SetRotation(eq::EulerToQuat(core.cameraRotation));
    if (_character) own->SetPosition(_character->position() + offset);
    character = _character;
    const CameraManager* manager = gameObject()->GetComponentInParent<CameraManager>();
    if (cam && manager) cam->fieldOfView = manager->OrigFov();
}

void GameplayCamera::DettachCamera() {
    character = nullptr;
    inAdjustUpdate = false;
}

void GameplayCamera::CancelCameraInvoke() {
    CancelInvoke();
}

void GameplayCamera::PlayIncAnim(const CameraIncrementAnim& _incAnimInfo) {
    const eq::Transform* followed = character.get();
    if (!followed) return;
    // In the camera's own space, so a move after a corner still goes the way the character runs.
    const eq::Transform* space = transform()->parent();
    // With parent and character both turned 90 degrees this is the identity, and the move runs
    // along the parent's axes.
    chRot = space ? glm::inverse(space->rotation()) * followed->rotation() : followed->rotation();
    incAnimInfo = _incAnimInfo;
    // Both kinds of move share incAnimInfo and the callback captures only this, so an older move
    // left waiting would start with the new record's values.
    CancelInvoke();
    Invoke([this] { PlayIncAnimAfterDelay(); }, incAnimInfo.animDelay);
}

void GameplayCamera::PlayCameraAdjustWithDelay(const CameraIncrementAnim& _incAnimInfo) {
    incAnimInfo = _incAnimInfo;
    CancelInvoke();
    Invoke([this] { PlayCameraAdjustAnim(); }, incAnimInfo.animDelay);
}

void GameplayCamera::PlayIncAnimAfterDelay() {
    const eq::Transform* own = transform();
    inAnim = true;
    animStartTime = eq::Time::time();
    incStartPosition = own->localPosition();
    incEndPosition = incStartPosition + chRot * incAnimInfo.incrementPosition;
    incStartRot = Signed(own->localEulerAngles());
    incEndRot = incStartRot + incAnimInfo.incrementRotation;
}

void GameplayCamera::PlayCameraAdjustAnim() {
    inAdjustUpdate = true;
    animStartTime = eq::Time::time();
    // Here the start and end fields hold offsets, not camera positions. From offset (0, 5, -8)
    // with chRot at identity, a move of (0, 1, 0) ends at (0, 6, -8), or at (0, 1, 0) when used as
    // a fixed offset.
    incStartPosition = offset;
    const glm::vec3 move = chRot * incAnimInfo.incrementPosition;
    incEndPosition = incAnimInfo.useAsFixedOffset ? move : offset + move;
    incStartRot = Signed(transform()->localEulerAngles());
    const glm::vec3& turn = incAnimInfo.incrementRotation;
    // A fixed move sets pitch and roll and keeps the heading.
    incEndRot = incAnimInfo.useAsFixedOffset ? glm::vec3(turn.x, incStartRot.y + turn.y, turn.z)
                                             : incStartRot + chRot * turn;
}

// A move without length is done on its first update, which also avoids dividing by zero. With
// animTime 2, half a second in gives t = 0.25. The clamp cuts curves that overshoot; the last
// blend is the curve's value for a t of 1 or more, so a curve ending below 1 stops short of the
// target.
float GameplayCamera::BlendFactor(bool& _done) const {
    const float length = incAnimInfo.animTime;
    const float t = length > 0 ? (eq::Time::time() - animStartTime) / length : 1.0f;
    _done = t >= 1;
    return std::clamp(incAnimInfo.animCurve.Evaluate(t), 0.0f, 1.0f);
}

void GameplayCamera::Update() {
    if (inAnim) UpdateIncAnim();
    if (inAdjustUpdate) UpdateAdjust();
}

void GameplayCamera::UpdateIncAnim() {
    bool done = false;
    const float blend = BlendFactor(done);
    eq::Transform* own = transform();
    own->SetLocalPosition(glm::mix(incStartPosition, incEndPosition, blend));
    own->SetLocalEulerAngles(glm::mix(incStartRot, incEndRot, blend));
    if (done) inAnim = false;
}

void GameplayCamera::UpdateAdjust() {
    bool done = false;
    const float blend = BlendFactor(done);
    offset = glm::mix(incStartPosition, incEndPosition, blend);
    transform()->SetLocalEulerAngles(glm::mix(incStartRot, incEndRot, blend));
    if (done) inAdjustUpdate = false;
}

void M1Camera::AttachCamera(eq::Transform* _character) {
    GameplayCamera::AttachCamera(_character);
    // Speed left from an earlier run would push the camera off the position just set.
    xVel = yVel = zVel = 0;
}

void M1Camera::FixedUpdate() {
    if (!character) return;
    const CameraMovementAndResInfo& core = CoreInfo();
    const glm::vec3 target = CharacterLocalPosition() + offset;
    eq::Transform* own = transform();
    glm::vec3 local = own->localPosition();
    const float dt = eq::Time::deltaTime();
    local.x = CameraMath::SmoothDamp(local.x, target.x, xVel, core.xDamping, dt);
    local.y = CameraMath::SmoothDamp(local.y, target.y, yVel, core.yDamping, dt);
    own->SetLocalPosition(local);
}

void M3Camera::AttachCamera(eq::Transform* _character) {
    GameplayCamera::AttachCamera(_character);
    xVel = yVel = zVel = 0;
}

void M3Camera::FixedUpdate() {
    if (!character) return;
    const CameraMovementAndResInfo& core = CoreInfo();
    const glm::vec3 at = CharacterLocalPosition();
    // With a bumper of 1.5 and offset.x 0, a character at 1.4 gives target 0 and one at 1.6 gives
    // target 1.6; the damping below turns that jump into a glide. Both edges count as inside.
    const float bumper = core.m3SideBumbers;
    // Within the bumpers the camera holds the middle of the track.
    const float targetX = at.x >= -bumper && at.x <= bumper ? offset.x : at.x + offset.x;
    const float targetY = at.y + offset.y;
    eq::Transform* own = transform();
    glm::vec3 local = own->localPosition();
    const float dt = eq::Time::deltaTime();
    local.x = CameraMath::SmoothDamp(local.x, targetX, xVel, core.xDamping, dt);
    local.y = CameraMath::SmoothDamp(local.y, targetY, yVel, core.yDamping, dt);
    own->SetLocalPosition(local);
}
