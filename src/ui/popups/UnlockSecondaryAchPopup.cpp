#include "ui/popups/UnlockSecondaryAchPopup.h"

#include "core/ActionsController.h"
#include "engine/core/GameObject.h"

void UnlockSecondaryAchPopup::Close() {
    gameObject()->SetActive(false);
    ActionsController::Instance()->gameplayEvents().SendOnSecondaryAchPopupClosed();
}
