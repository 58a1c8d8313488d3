/*
 * Sends the gate's raw points out as a player-score event.
 */
#include "interactables/ScoreTrigger.h"

#include "core/ActionsController.h"

void ScoreTrigger::OnInteract() {
    ActionsController::Instance()->gameplayEvents().SendOnPlayerScore(score);
}
