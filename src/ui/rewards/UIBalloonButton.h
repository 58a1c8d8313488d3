#pragma once
#include "engine/anim/Animation.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/rewards/UIBallonPopParticles.h"

// One balloon of the bonus page: popped once, it reveals a random amount from the cohort's list and
// its pop sends that many coins to the counter.
class UIBalloonButton : public eq::Component {
public:
    eq::Ref<eq::GameObject> openState;
    eq::Ref<eq::GameObject> closedState;
    eq::Ref<eq::ui::Text> coinsToGive;
    eq::Ref<eq::Animation> anim;
    eq::Ref<UIBallonPopParticles> popParticles;
    int coins = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(openState);
        FIELD(closedState);
        FIELD(coinsToGive);
        FIELD(anim);
        FIELD(popParticles);
        FIELD(coins);
    }

    void Awake() override;

    void OnButtonPressed();
    // At the pop moment of the balloon's clip (an animation event), or at once without a clip.
    void PlayPopParticles();
    void SetEndRect(eq::Ref<eq::ui::RectTransform> _endRect);

    bool popped() const { return popped_; }

private:
    bool popped_ = false;
};
