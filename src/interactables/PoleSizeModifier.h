#pragma once
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "level/IInteractObject.h"

// A pick-up that lengthens the pole (or, with a negative size, shortens it), scores one and is gone.
class PoleSizeModifier : public eq::Component, public IInteractObject {
public:
    float sizeUpdate = 0.2f;  // metres added to the pole

    template <class V>
    void Visit(V& v) {
        FIELD(sizeUpdate);
    }

    void OnInteract(IInteractingCharacter& _character) override;
    void OnReuse() override;

private:
    bool didInteract_ = false;
};
