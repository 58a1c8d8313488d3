#pragma once
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "interactables/TriggerAction.h"
#include "level/IInteractObject.h"

// Switches particle effects of its layer on or off when the character first reaches it.
class ParticlesTrigger : public eq::Component, public IInteractObject {
public:
    TriggerAction triggerAction = TriggerAction::Start;
    std::vector<eq::Ref<eq::ParticleSystem>> particles;
    // The character calls both interactions, and the switch acts on the first.
    // Reset only when its layer is used again.
    bool didTrigger = false;
    void OnReuse() override { didTrigger = false; }

    template <class V>
    void Visit(V& v) {
        FIELD(triggerAction);
        FIELD(particles);
    }

    void OnInteract() override;
    void OnInteract(IInteractingCharacter& _character) override;
    // Start: activates each effect's object and plays it; Stop: deactivates the object and stops it.
    void TriggerParticles();
};
