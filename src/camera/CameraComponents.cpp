#include "camera/CameraComponents.h"

#include "camera/CameraManager.h"
#include "engine/assets/ComponentRegistry.h"

void RegisterCameraComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    eq::ComponentRegistry::Register<CameraManager>("CameraManager");
}
