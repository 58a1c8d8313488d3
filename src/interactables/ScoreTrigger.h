#pragma once
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "level/IInteractObject.h"

// A score gate: running through it scores its points (scaled by the level, in the scoring).
class ScoreTrigger : public eq::Component, public IInteractObject {
public:
    int score = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(score);
    }

    // Raises onPlayerScore with the gate's points; every entry does.
    void OnInteract() override;
};
