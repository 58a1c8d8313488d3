#pragma once
#include "engine/assets/Reflect.h"
#include "interactables/FinishBase.h"

namespace eq {
class Collider;
}

// The finish of a level: the coins of the finish boxes passed on the way in go to the run, and the
// level is won. It sits on a volume just ahead of the finish line, so the win it reports (with the
// coins) comes before the character's own at the line, which then finds the level over.
class FinishType1 : public FinishBase {
public:
    int coinsToAdd = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(coinsToAdd);
    }

    void Awake() override;
    // Back to the coins it was built with.
    void OnReuse() override;
    void OnDestroy() override;
    void OnTriggerEnter(eq::Collider& _other) override;
    void OnFinishBoxTrigger(int _coins);

private:
    bool subscribed_ = false;
    int builtCoins_ = 0;
};
