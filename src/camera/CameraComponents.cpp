/*
 * Registers the camera components by name for the scene file, and the two blur methods for calls
 * by name.
 */
#include "camera/CameraComponents.h"

#include "camera/CameraManager.h"
#include "camera/GameplayCamera.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Methods.h"

void RegisterCameraComponents() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations, so a repeated call returns early and no name is registered
    // twice.
    registered = true;
    eq::ComponentRegistry::Register<CameraManager>("CameraManager");
    eq::ComponentRegistry::Register<GameplayCamera>("GameplayCamera");
    eq::ComponentRegistry::Register<M1Camera>("M1Camera");
    eq::ComponentRegistry::Register<M3Camera>("M3Camera");
    // For the scene's controls and animation events.
    eq::Methods::Register("StartBlur", &CameraManager::StartBlur);
    eq::Methods::Register("StopBlur", &CameraManager::StopBlur);
}
