#pragma once
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "level/IInteractObject.h"

// A pick-up that raises the character's player level (its jump and bend, and its backpack) and
// scores one.
class LevelUpObject : public eq::Component, public IInteractObject {
public:
    int levelToUpdate = 1;
    // One pick-up gives one level, however many colliders reach it.
    // Reset only when its layer is used again.
    bool didInteract = false;
    void OnReuse() override { didInteract = false; }

    template <class V>
    void Visit(V& v) {
        FIELD(levelToUpdate);
    }

    void OnInteract(IInteractingCharacter& _character) override;
};
