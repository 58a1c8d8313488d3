#include "camera/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void CameraManager::Awake() {
    mainCamera = gameObject()->GetComponentInChildren<eq::Camera>(true);
    if (mainCamera) origFov_ = mainCamera->fieldOfView;
}

float CameraManager::FOV() const {
    return mainCamera ? mainCamera->fieldOfView : origFov_;
}
