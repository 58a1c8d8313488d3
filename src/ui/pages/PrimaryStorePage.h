#pragma once
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "ui/MenuPage.h"
#include "ui/pages/PrimaryStoreGroups.h"

// The character store. Closing it lets the player's character take the look chosen there.
class PrimaryStorePage : public MenuPage {
public:
    void OpenPage() override;
    void ClosePage() override;
    void OnCloseButton();
};

// What both layouts of the store share: the coin balance (which counts to a new amount when a
// UICountingText sits on its text) and the 3D preview of the selected character.
class PrimaryStoreTabBase : public eq::Component {
public:
    eq::Ref<eq::ui::Text> softCurrency;
    eq::Ref<eq::Transform> Ch3dContainer;
    eq::Ref<eq::GameObject> Ch3d;

    void OnEnable() override;
    void OnDisable() override;

    void OnSoftCurrencyChanged();
    void OnStoreCharacterChanged(const eq::Template* _template, float _rotSpeed);
    virtual void OnStartUnlockCoinCharacterAnim(bool _play) = 0;

protected:
    // Shows the groups and their buttons; runs after the subscriptions, before the preview check.
    virtual void ShowGroups() = 0;

private:
    void Subscribe(bool _subscribe);
};

// Two groups: the coin characters and the achievement characters.
class PrimaryStorePageTab : public PrimaryStoreTabBase {
public:
    eq::Ref<eq::GameObject> coinSelectContainer;
    eq::Ref<eq::GameObject> achSelectContainer;
    eq::Ref<PrimaryStoreTabButton> coinSelectButton;
    eq::Ref<PrimaryStoreTabButton> achSelectButton;

    template <class V>
    void Visit(V& v) {
        FIELD(softCurrency);
        FIELD(Ch3dContainer);
        FIELD(coinSelectContainer);
        FIELD(achSelectContainer);
        FIELD(coinSelectButton);
        FIELD(achSelectButton);
    }

    void OnCoinSelectButton() { SetCoinSelectActive(true); }
    void OnAchievementSelectButton() { SetCoinSelectActive(false); }
    void SetCoinSelectActive(bool _active);
    void OnStartUnlockCoinCharacterAnim(bool _play) override;

protected:
    void ShowGroups() override;
};

// One group per rarity and the achievement group, one shown at a time; it opens on the common one.
class PrimaryStorePageMultiCoinsTabs : public PrimaryStoreTabBase {
public:
    eq::Ref<eq::GameObject> commonSelectContainer;
    eq::Ref<eq::GameObject> rareSelectContainer;
    eq::Ref<eq::GameObject> legendarySelectContainer;
    eq::Ref<eq::GameObject> achSelectContainer;
    eq::Ref<PrimaryStoreTabButton> commonSelectButton;
    eq::Ref<PrimaryStoreTabButton> rareSelectButton;
    eq::Ref<PrimaryStoreTabButton> legendarySelectButton;
    eq::Ref<PrimaryStoreTabButton> achSelectButton;

    template <class V>
    void Visit(V& v) {
        FIELD(softCurrency);
        FIELD(Ch3dContainer);
        FIELD(commonSelectContainer);
        FIELD(rareSelectContainer);
        FIELD(legendarySelectContainer);
        FIELD(achSelectContainer);
        FIELD(commonSelectButton);
        FIELD(rareSelectButton);
        FIELD(legendarySelectButton);
        FIELD(achSelectButton);
    }

    void OnCommonChsSelectButton() { SetCommonChsActive(); }
    void OnRareChsSelectButton() { SetRareChsActive(); }
    void OnLegendaryChsSelectButton() { SetLegendaryChsActive(); }
    void OnAchievementSelectButton() { SetAchivementChsActive(); }
    void SetCommonChsActive() { ShowOnly(0); }
    void SetRareChsActive() { ShowOnly(1); }
    void SetLegendaryChsActive() { ShowOnly(2); }
    void SetAchivementChsActive() { ShowOnly(3); }
    void OnStartUnlockCoinCharacterAnim(bool _play) override;

protected:
    void ShowGroups() override;

private:
    void ShowOnly(int _group);
};

// Registers the store's components and the methods its controls call.
void RegisterPrimaryStoreComponents();
