#include "ui/popups/UnlockAchPrimaryPopup.h"

#include "engine/core/GameObject.h"

void UnlockAchPrimaryPopup::Close() {
    gameObject()->SetActive(false);
}
