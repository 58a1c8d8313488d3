/*
 * On the first interaction, plays its optional effects and sends its coins out as an event.
 */
#include "interactables/FinishBox.h"

#include "core/ActionsController.h"

void FinishBox::OnInteract() {
    if (didInteract) return;
    didInteract = true;
    if (hitParticles) hitParticles->Play();
    if (anim) anim->Play();
    ActionsController::Instance()->gameplayEvents().SendOnFinishBoxTrigger(coins);
}
