#pragma once
#include <string>

#include "engine/anim/Animation.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace eq {
class Collider;
class Transform;
}  // namespace eq

// A coin in a layer, collected when the character's body runs into its trigger during play.
class CoinObject : public eq::Component {
public:
    eq::Ref<eq::ParticleSystem> hitParticles;
    // The coin's visible part: the in-game page flies a coin from its screen position to the counter.
    eq::Ref<eq::Transform> visual;
    // The clip of the coin's own animation that pops it when collected; its end may call DestroyMe.
    std::string collectAnimation = "Collect";

    template <class V>
    void Visit(V& v) {
        FIELD(hitParticles);
        FIELD(visual);
        FIELD(collectAnimation);
    }

    // The animation player on the coin's own object, found at creation.
    eq::Ref<eq::Animation> coinAnimator;
    // The body may touch the coin again, and a coin pays once; reset only when its layer is used again.
    bool didCollect = false;

    void Awake() override;
    void OnReuse() override;
    void OnTriggerEnter(eq::Collider& _other) override;
    // Sparkles, pops and raises onPlayerHitCoin, the first time only.
    void Collect();
    // Takes the coin out of play: switched off, so that its layer can be used again as built.
    void DestroyMe();
};
