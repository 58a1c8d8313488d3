#pragma once
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "level/IInteractObject.h"

// A speed marker that layers may carry. The level's speed comes from its speed settings alone, so
// reaching the marker changes nothing; the percentage is kept for the designers.
class SpeedIncreaseTrigger : public eq::Component, public IInteractObject {
public:
    float speedIncreasePercentage = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(speedIncreasePercentage);
    }
};
