/*
 * Announces the corner's type as a gameplay event on each interaction.
 */
#include "level/LayerCornerTrigger.h"

#include "core/ActionsController.h"

void LayerCornerTrigger::OnInteract() {
    ActionsController::Instance()->gameplayEvents().SendOnLayerCornerTrigger(cornerType);
}
