#pragma once
#include <glm/vec2.hpp>

#include "design/CameraDesign.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eq {
class Camera;
class Transform;
}  // namespace eq

// The camera rig under the player controller. For now it only rides with the character: the rig is
// moved under each new character container, so it follows the run. Fitting, blur, shake, flash,
// skins and the follow cameras come with the camera work; these calls are their entry points.
class CameraManager : public eq::Component {
public:
    // The camera of the rig, found at creation.
    eq::Ref<eq::Camera> mainCamera;

    float FOV() const;
    float OrigFov() const { return origFov_; }
    glm::vec2 ScreenToWorldMousePosition() const { return {0, 0}; }

    void AttachCamera(eq::Transform* /*_character*/) {}
    void RecalculateCameraFov() {}
    void SetVerticalFog(bool /*_enable*/) {}
    void SetDebugSkin() {}
    void SetNormalSkin() {}
    void ShakeCamera(CameraShakeType /*_type*/) {}
    void OnCameraAjustTrigger(const CameraIncrementAnim& /*_adjustInfo*/) {}
    void OnLevelDie() {}
    void OnLevelWin() {}
    void OnDebugRestart() {}
    void OnCohortLoaded() {}

    void Awake() override;

private:
    float origFov_ = 60;
};
