#pragma once
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/rewards/UIParticles.h"

// A balloon's pop: a burst of particles, and when it is over, its coins set off for the counter.
class UIBallonPopParticles : public eq::Component {
public:
    // Where the coin flight is made; its balloon's row when unset, so the coins outlive the balloon.
    eq::Ref<eq::ui::RectTransform> animContainer;
    eq::TemplateRef cCoinsAnimPrefab;
    eq::Ref<UIParticles> ps;
    int coinsToGive = 0;
    eq::Ref<eq::ui::RectTransform> endRectTransform;

    template <class V>
    void Visit(V& v) {
        FIELD(animContainer);
        FIELD(cCoinsAnimPrefab);
        FIELD(ps);
        FIELD(coinsToGive);
        FIELD(endRectTransform);
    }

    void Awake() override;
    void OnDestroy() override;

    void SetEndCollectCoinTransform(eq::Ref<eq::ui::RectTransform> _endRectTransform);
    void PlayAnim(int _coinsToGive);
    void StopAnim();

private:
    void OnParticlesStopped();

    bool played_ = false;
};
