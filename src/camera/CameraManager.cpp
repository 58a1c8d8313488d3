/*
 * Owns the camera's setup and effects: it picks the follow component for the loaded cohort, fits
 * the view to the screen, and drives shake and blur from the cohort's camera design. Awake finds
 * the camera and the components beside it, and OnCohortLoaded then replaces the follow and fits
 * the view. Level events are passed on to that follow, while Update refits after a size change and
 * advances the blur. The camera, the follow and the effects may each be absent, and calls that
 * need a missing one do nothing or fall back to a default.
 */
#include "camera/CameraManager.h"

#include <algorithm>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/trigonometric.hpp>

#include "camera/CameraMath.h"
#include "camera/GameplayCamera.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "design/GameSettings.h"
#include "engine/assets/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Blur.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Screen.h"

namespace {

// Null without a cohort or without a camera design in it. The result points into the loaded
// cohort, so callers ask again on each use instead of keeping it.
const CameraDesign* LoadedCameraDesign() {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    return cohort && cohort->cameraDesign ? &*cohort->cameraDesign : nullptr;
}

}  // namespace

void CameraManager::Awake() {
    cam = GetComponent<eq::Camera>();
    if (!cam) cam = gameObject()->GetComponentInChildren<eq::Camera>(true);
    // The follow, shake and blur are looked up on the camera's own object, which may be a child of
    // this one.
    const eq::GameObject* host = cam ? cam->gameObject() : gameObject();
    gameplayCamera = host->GetComponent<GameplayCamera>();
    cameraShake = host->GetComponent<eq::CameraShake>();
    cameraBlur = host->GetComponent<eq::Blur>();
    if (cam) origFov_ = cam->fieldOfView;
}

float CameraManager::FOV() const {
    // Without a camera this gives the last fitted angle.
    return cam ? cam->fieldOfView : origFov_;
}

glm::vec3 CameraManager::CameraPosition() const {
    return cam ? cam->transform()->position() : transform()->position();
}

void CameraManager::OnCohortLoaded() {
    // The old follow goes first, so that the camera is not left with two. Bumpers gets M3Camera;
    // another camera type, or no cohort at all, gets M1Camera.
    if (gameplayCamera) scene()->Destroy(gameplayCamera.get());
    gameplayCamera = nullptr;
    eq::GameObject* host = cam ? cam->gameObject() : gameObject();
    const CohortDesign* cohort = DesignData::LoadedCohort();
    if (cohort && cohort->mechanics.movementInfo.cameraType == CameraType::Bumpers)
        gameplayCamera = host->AddComponent<M3Camera>();
    else
        gameplayCamera = host->AddComponent<M1Camera>();
    RecalculateCameraFov();
    const float farPlane = DesignData::Settings().clippingPlane();
    // A far plane at or before the near plane would give an unusable projection, so such a setting
    // is ignored and the old distance stays.
    if (cam && farPlane > cam->nearClipPlane) cam->farClipPlane = farPlane;
}

void CameraManager::RecalculateCameraFov() {
    const CameraDesign* design = LoadedCameraDesign();
    // Returns before the size is recorded, so Update does not start refitting until a fit has had
    // a design to work from.
    if (!design) return;
    iPhone6Fov = design->cameraCoreInfo.iphone6Fov;
    iPhoneXFov = design->cameraCoreInfo.iphoneXFov;
    const int width = eq::Screen::width();
    const int height = eq::Screen::height();
    // The size this fit was made for; Update compares it with the screen to decide when to fit
    // again.
    fittedScreen_ = {width, height};
    fitted_ = true;
    if (cam && cam->orthographic) {
        cam->orthographicSize = CameraMath::FitOrthographicSize(targetWidth, pixelsToUnits, width, height);
        // An orthographic camera is sized by height, so origFov_ keeps its earlier value.
        return;
    }
    origFov_ = CameraMath::FitFieldOfView(iPhone6Fov, iPhoneXFov, width, height);
    if (cam) cam->fieldOfView = origFov_;
}

void CameraManager::AttachCamera(eq::Transform* _character) {
    // The rig rides its container exactly, so the follow's space is the container's: carried over
    // from the last level's container it would keep that run's distance and turns.
    if (cam && cam->gameObject() != gameObject()) {
        transform()->SetLocalPosition(glm::vec3(0));
        transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    if (gameplayCamera) gameplayCamera->AttachCamera(_character);
}

void CameraManager::DettachCamera() {
    if (gameplayCamera) gameplayCamera->DettachCamera();
}

void CameraManager::OnLevelWin() {
    const CameraDesign* design = LoadedCameraDesign();
    if (!gameplayCamera) return;
    if (design && design->cameraFinishAnim.enableAnim) gameplayCamera->PlayIncAnim(design->cameraFinishAnim);
    // The follow lets go of the character whether or not a finish animation is enabled.
    gameplayCamera->DettachCamera();
}

void CameraManager::OnLevelDie() {
    const CameraDesign* design = LoadedCameraDesign();
    if (!gameplayCamera) return;
    if (design && design->cameraDieAnim.enableAnim) gameplayCamera->PlayIncAnim(design->cameraDieAnim);
    gameplayCamera->DettachCamera();
}

void CameraManager::OnDebugRestart() {
    if (gameplayCamera) gameplayCamera->CancelCameraInvoke();
}

void CameraManager::OnCameraAjustTrigger(const CameraIncrementAnim& _adjustInfo) {
    if (gameplayCamera) gameplayCamera->PlayCameraAdjustWithDelay(_adjustInfo);
}

void CameraManager::ShakeCamera(CameraShakeType _shakeType) {
    const CameraDesign* design = LoadedCameraDesign();
    // Needs both the shake component and a design. The amounts and the speed come from the design,
    // the other parameters are fixed here.
    if (!cameraShake || !design) return;
    const CameraShakeInfo& shakes = design->cameraShakeInfo;
    const CameraShakeValues& values =
        _shakeType == CameraShakeType::Big ? shakes.bigShake : shakes.smallShake;
    eq::ShakeParameters parameters;
    parameters.numberOfShakes = 2;
    parameters.shakeAmount = values.shakeAmount;
    parameters.rotationAmount = values.rotationShakeAmount;
    parameters.distance = 0.2f;
    parameters.speed = values.shakeSpeed;
    parameters.decay = 0.2f;
    parameters.multiplyByTimeScale = true;
    cameraShake->Shake(parameters);
}

void CameraManager::StartBlur() {
    // State and start time are set even without a blur component; UpdateBlur works out the
    // strength from them each frame.
    blurState = BlurState::Show;
    blurStartTime = eq::Time::time();
    if (!cameraBlur) return;
    cameraBlur->SetEnabled(true);
    cameraBlur->iterations = 2;
}

void CameraManager::StopBlur() {
    blurState = BlurState::Hide;
    // The blur stays enabled while it fades out; UpdateBlur switches it off at the end.
    blurStartTime = eq::Time::time();
}

void CameraManager::SetBlurStrength(float _fraction) {
    const CameraDesign* design = LoadedCameraDesign();
    // The fraction scales the design's maximum, which counts as 0 without a design.
    if (cameraBlur) cameraBlur->strength = (design ? design->blurSettings.blurMaxValue : 0) * _fraction;
}

void CameraManager::UpdateBlur() {
    if (blurState == BlurState::None) return;
    const CameraDesign* design = LoadedCameraDesign();
    const BlurInfo settings = design ? design->blurSettings : BlurInfo{};
    const float length = blurState == BlurState::Show ? settings.blurShowTime : settings.blurHideTime;
    // A zero fade time ends the fade at once rather than dividing by zero.
    const float t = length > 0 ? (eq::Time::time() - blurStartTime) / length : 1.0f;
    // Hiding runs the fraction backwards: 0.2 s into a 0.5 s fade, t is 0.4, so showing gives 0.4
    // and hiding 0.6. The clamp holds a late frame at 1 or 0.
    const float shown = std::clamp(blurState == BlurState::Show ? t : 1 - t, 0.0f, 1.0f);
    // Applied before the end test, so the last frame of a fade lands exactly on full or zero
    // strength.
    SetBlurStrength(shown);
    if (t < 1) return;
    // Only a finished hide turns the component off; after a show it stays on at full strength.
    if (blurState == BlurState::Hide && cameraBlur) {
        cameraBlur->iterations = 0;
        cameraBlur->SetEnabled(false);
    }
    blurState = BlurState::None;
}

void CameraManager::Flash(float _flashDuration, const glm::vec4& _color) {
    // Without a handler the flash is dropped.
    if (flashHandler) flashHandler(_flashDuration, _color);
}

void CameraManager::SetDebugSkin() {
    if (!cam) return;
    cam->clearFlags = eq::CameraClearFlags::SolidColor;
    // A colour text that does not parse gives white.
    cam->backgroundColor =
        eq::ParseHexColor(SavedData::Instance()->debugCameraHexColor).value_or(glm::vec4(1));
}

void CameraManager::SetNormalSkin() {
    if (cam) cam->clearFlags = eq::CameraClearFlags::Skybox;
}

void CameraManager::SetVerticalFog(bool _enable) {
    if (verticalFog) verticalFog->SetActive(_enable);
}

glm::vec2 CameraManager::WorldToViewportPoint(const glm::vec3& _pos) const {
    return cam ? glm::vec2(cam->WorldToViewportPoint(_pos)) : glm::vec2(0);
}

glm::vec2 CameraManager::ScreenToWorldMousePosition() const {
    // With no finger down, the last touch position seen by Update stands in. The point is taken at
    // a depth of 10.
    const glm::vec2 pointer = eq::Input::touchCount() > 0 ? eq::Input::GetTouch(0).position : lastPointer_;
    return cam ? glm::vec2(cam->ScreenToWorldPoint(glm::vec3(pointer, 10))) : glm::vec2(0);
}

void CameraManager::RotateCameraAround(eq::Transform* target, float _rotationAmount) {
    eq::Transform* moved = gameplayCamera ? gameplayCamera->transform() : (cam ? cam->transform() : nullptr);
    if (!moved || !target) return;
    const glm::quat turn = glm::angleAxis(glm::radians(_rotationAmount), glm::vec3(0, 1, 0));
    const glm::vec3 pivot = target->position();
    // Position and rotation get the same turn about the vertical axis, so the target keeps its
    // place in the view. With the target at the origin, a camera at (0, 0, -10) turned by 90
    // degrees moves to (-10, 0, 0).
    moved->SetPositionAndRotation(pivot + turn * (moved->position() - pivot), turn * moved->rotation());
}

void CameraManager::Update() {
    // Kept for ScreenToWorldMousePosition, which needs a position after the finger lifts.
    if (eq::Input::touchCount() > 0) lastPointer_ = eq::Input::GetTouch(0).position;
    // A window that changed size refits, so the view keeps its framing.
    if (fitted_ && fittedScreen_ != glm::ivec2(eq::Screen::width(), eq::Screen::height()))
        RecalculateCameraFov();
    UpdateBlur();
}
