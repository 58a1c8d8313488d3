#pragma once
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PageTab.h"

// The balloon page's layout: the coin counter the balloons' coins fly to, the rows of balloons, and
// the way on, shown once the visit's pops are used up and the counter has caught up.
class CollectBallonsTab : public PageTab {
public:
    eq::Ref<eq::ui::Text> coinsValue;
    eq::Ref<eq::ui::RectTransform> coinsEndRect;
    eq::Ref<eq::ui::Button> continueButton;
    eq::Ref<eq::ui::Button> openAgainButton;

    template <class V>
    void Visit(V& v) {
        PageTab::Visit(v);
        FIELD(coinsValue);
        FIELD(coinsEndRect);
        FIELD(continueButton);
        FIELD(openAgainButton);
    }

    bool inAnim = false;
    float animStartTime = 0;
    int startValue = 0;
    int endValue = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Counts the counter up from what it shows to the saved balance.
    void StartCoinAnim();
    void PlayShowButtonsAnim();

private:
    void Subscribe(bool _subscribe);
};
