/*
 * Sends its camera move as a gameplay event, once until OnReuse.
 */
#include "interactables/CameraAdjustTrigger.h"

#include "core/ActionsController.h"

void CameraAdjustTrigger::OnInteract() {
    if (didInteract) return;
    ActionsController::Instance()->gameplayEvents().SendOnCameraAdjust(cameraAdjustInfo);
    didInteract = true;
}
