#pragma once
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "interactables/TriggerAction.h"
#include "level/IInteractObject.h"

// Starts or stops animations of its layer when the character first reaches it.
class AnimationTrigger : public eq::Component, public IInteractObject {
public:
    TriggerAction triggerAction = TriggerAction::Start;
    std::vector<eq::Ref<eq::Animation>> animations;
    // The character calls both interactions, and the switch acts on the first.
    // Reset only when its layer is used again.
    bool didTrigger = false;
    void OnReuse() override { didTrigger = false; }

    template <class V>
    void Visit(V& v) {
        FIELD(triggerAction);
        FIELD(animations);
    }

    void OnInteract() override;
    void OnInteract(IInteractingCharacter& _character) override;
    // Plays each animation's default clip (Start) or stops it (Stop).
    void TriggerAnim();
};
