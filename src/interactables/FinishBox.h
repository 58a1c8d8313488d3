#pragma once
#include "engine/anim/Animation.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "level/IInteractObject.h"

// A box on the way to the finish line: running through it puts its coins into the finish's pot.
class FinishBox : public eq::Component, public IInteractObject {
public:
    int coins = 0;
    // Its burst and its pop, each when set.
    eq::Ref<eq::ParticleSystem> hitParticles;
    eq::Ref<eq::Animation> anim;
    // A box pays once.
    // Reset only when its layer is used again.
    bool didInteract = false;
    void OnReuse() override { didInteract = false; }

    template <class V>
    void Visit(V& v) {
        FIELD(coins);
        FIELD(hitParticles);
        FIELD(anim);
    }

    // Raises onFinishBoxTrigger with the box's coins, once.
    void OnInteract() override;
};
