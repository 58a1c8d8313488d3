/*
 * Both interaction overloads lead to one switch that runs through the listed effects once, and a
 * flag then holds it shut until the layer is reused.
 */
#include "interactables/ParticlesTrigger.h"

#include "engine/core/GameObject.h"

void ParticlesTrigger::OnInteract() {
    if (!didTrigger) TriggerParticles();
}

void ParticlesTrigger::OnInteract(IInteractingCharacter& /*_character*/) {
    if (!didTrigger) TriggerParticles();
}

void ParticlesTrigger::TriggerParticles() {
    for (const eq::Ref<eq::ParticleSystem>& effect : particles) {
        // An unset reference is passed over, so the effects after it still switch.
        if (!effect) continue;
        if (triggerAction == TriggerAction::Stop) {
            effect->gameObject()->SetActive(false);
            effect->Stop();
        } else {
            effect->gameObject()->SetActive(true);
            effect->Play();
        }
    }
    didTrigger = true;
}
