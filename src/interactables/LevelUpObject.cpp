#include "interactables/LevelUpObject.h"

#include "core/ActionsController.h"

void LevelUpObject::OnInteract(IInteractingCharacter& _character) {
    if (didInteract) return;
    didInteract = true;
    // The character clamps the level to the cohort's range.
    _character.SetPlayerLevel(_character.PlayerLevel() + levelToUpdate);
    ActionsController::Instance()->gameplayEvents().SendOnPlayerScore(1);
}
