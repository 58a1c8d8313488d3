#pragma once
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The main page's upgrade of the offline earnings: the next level for coins, or for a watched
// video while the coins do not suffice. The first level bought switches the earnings on.
class OfflineEarningsButton : public eq::Component {
public:
    eq::Ref<eq::GameObject> rvButton;
    eq::Ref<eq::GameObject> normalButton;
    eq::Ref<eq::ui::Text> upgradeCost;
    eq::Ref<eq::ui::Text> nextLevel;
    // The coins per hour of the level on offer ("+20/h"); may be unset.
    eq::Ref<eq::ui::Text> rate;
    // The price of the next level.
    int upCost = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(rvButton);
        FIELD(normalButton);
        FIELD(upgradeCost);
        FIELD(nextLevel);
        FIELD(rate);
        FIELD(upCost);
    }

    // Shows the offer for the saved level and balance; hides the button while the feature is off.
    void Setup();
    void OnNormalButton();
    void OnRvButton();

private:
    void LevelUp();
};
