#pragma once
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "design/CameraDesign.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eq {
class Blur;
class Camera;
class CameraShake;
class GameObject;
class Transform;
}  // namespace eq
class GameplayCamera;

enum class BlurState { None = 0, Show = 1, Hide = 2 };

// The game camera's rig under the player controller, carried with each level's character container.
// It fits the camera to the screen (again whenever the window changes size), picks and drives the
// cohort's follow camera, shakes and blurs the view, switches between the sky and a flat debug
// background, and shows or hides the vertical fog. The camera, its shake, its blur and its follow
// behaviour sit on the camera's object: the rig's own, or the first camera below it.
class CameraManager : public eq::Component {
public:
    // Shown or hidden per environment skin; set in the scene.
    eq::Ref<eq::GameObject> verticalFog;
    eq::Ref<GameplayCamera> gameplayCamera;
    eq::Ref<eq::CameraShake> cameraShake;
    eq::Ref<eq::Blur> cameraBlur;
    eq::Ref<eq::Camera> cam;
    // Fields of view of the tallest and of 9:16 screens, from the cohort, degrees.
    float iPhoneXFov = 0;
    float iPhone6Fov = 0;
    // Orthographic fitting: the reference width in pixels and the pixels per world unit.
    float targetWidth = 750;
    float pixelsToUnits = 65;
    BlurState blurState = BlurState::None;
    float blurStartTime = 0;
    // Shows a full-screen colour flash that fades out; the UI, which owns the flash, installs it.
    std::function<void(float _flashDuration, const glm::vec4& _color)> flashHandler;

    template <class V>
    void Visit(V& v) {
        FIELD(verticalFog);
        FIELD(targetWidth);
        FIELD(pixelsToUnits);
    }

    // The field of view the last fitting chose; the follow cameras start from it.
    float OrigFov() const { return origFov_; }
    float FOV() const;
    glm::vec3 CameraPosition() const;

    void OnCohortLoaded();
    void RecalculateCameraFov();
    void AttachCamera(eq::Transform* _character);
    void DettachCamera();
    void OnLevelWin();
    void OnLevelDie();
    void OnDebugRestart();
    void OnCameraAjustTrigger(const CameraIncrementAnim& _adjustInfo);
    void ShakeCamera(CameraShakeType _shakeType);
    void StartBlur();
    void StopBlur();
    void Flash(float _flashDuration, const glm::vec4& _color);
    void SetDebugSkin();
    void SetNormalSkin();
    void SetVerticalFog(bool _enable);
    glm::vec2 WorldToViewportPoint(const glm::vec3& _pos) const;
    glm::vec2 ScreenToWorldMousePosition() const;
    void RotateCameraAround(eq::Transform* target, float _rotationAmount);

    void Awake() override;
    void Update() override;

private:
    void UpdateBlur();
    void SetBlurStrength(float _fraction);

    float origFov_ = 60;
    // The screen size of the last fitting; a different size refits.
    glm::ivec2 fittedScreen_{0};
    bool fitted_ = false;
    glm::vec2 lastPointer_{0};
};
