#include "interactables/PoleSizeModifier.h"

#include "core/ActionsController.h"
#include "engine/core/Scene.h"

void PoleSizeModifier::OnInteract(IInteractingCharacter& _character) {
    // The pole touches the trigger again as it grows; one pick-up gives one lengthening.
    if (didInteract_) return;
    didInteract_ = true;
    _character.IncrementPoleSize(sizeUpdate);
    ActionsController::Instance()->gameplayEvents().SendOnPlayerScore(1);
    scene()->Destroy(gameObject());
}
