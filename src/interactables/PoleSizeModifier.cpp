#include "interactables/PoleSizeModifier.h"

#include "core/ActionsController.h"
#include "engine/core/GameObject.h"

void PoleSizeModifier::OnInteract(IInteractingCharacter& _character) {
    // The pole touches the trigger again as it grows; one pick-up gives one lengthening.
    if (didInteract_) return;
    didInteract_ = true;
    _character.IncrementPoleSize(sizeUpdate);
    ActionsController::Instance()->gameplayEvents().SendOnPlayerScore(1);
    gameObject()->SetActive(false);  // out of play; back when its layer is used again
}

void PoleSizeModifier::OnReuse() {
    didInteract_ = false;
}
