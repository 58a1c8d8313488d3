/*
 * Plays or stops the listed animations on the first interaction of either kind. Both forms share
 * didTrigger, so the second call does nothing until OnReuse clears it.
 */
#include "interactables/AnimationTrigger.h"

void AnimationTrigger::OnInteract() {
    if (!didTrigger) TriggerAnim();
}

void AnimationTrigger::OnInteract(IInteractingCharacter& /*_character*/) {
    if (!didTrigger) TriggerAnim();
}

void AnimationTrigger::TriggerAnim() {
    for (const eq::Ref<eq::Animation>& animation : animations) {
        if (!animation) continue;
        if (triggerAction == TriggerAction::Stop)
            animation->Stop();
        else
            animation->Play();
    }
    didTrigger = true;
}
