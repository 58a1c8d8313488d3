#pragma once
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/PageTab.h"
#include "ui/pages/OfflineEarningsButton.h"
#include "ui/pages/UIBonusLevelProgression.h"

// The plain main page: the coins and the level cells.
class MainPageTab : public PageTab {
public:
    eq::Ref<eq::ui::Text> softCurrency;
    eq::Ref<UIBonusLevelProgression> uiLevelProgression;

    template <class V>
    void Visit(V& v) {
        PageTab::Visit(v);
        FIELD(softCurrency);
        FIELD(uiLevelProgression);
    }

    void OnEnable() override;
};

// The full main page: best score, coins, the level cells up to the boss level, the stores with
// their markers, the offline earnings upgrade and the settings menu. Any change of coins refreshes
// all of it.
class BonusLevelTab : public PageTab {
public:
    eq::Ref<eq::ui::Text> bestScore;
    eq::Ref<eq::ui::Text> softCurrency;
    eq::Ref<UIBonusLevelProgression> uiLevelProgression;
    eq::Ref<eq::GameObject> characterStoreButton;
    eq::Ref<eq::GameObject> poleStoreButton;
    eq::Ref<eq::GameObject> settings;
    eq::Ref<eq::GameObject> chinaSettings;
    eq::Ref<OfflineEarningsButton> offlineEarningsButton;
    eq::Ref<eq::GameObject> achUnlock;
    eq::Ref<eq::GameObject> poleStoreAchUnlock;

    template <class V>
    void Visit(V& v) {
        PageTab::Visit(v);
        FIELD(bestScore);
        FIELD(softCurrency);
        FIELD(uiLevelProgression);
        FIELD(characterStoreButton);
        FIELD(poleStoreButton);
        FIELD(settings);
        FIELD(chinaSettings);
        FIELD(offlineEarningsButton);
        FIELD(achUnlock);
        FIELD(poleStoreAchUnlock);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnSoftCurrencyChanged();

private:
    void Refresh();
    bool subscribed_ = false;
};
