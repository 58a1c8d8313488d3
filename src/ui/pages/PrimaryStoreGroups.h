#pragma once
#include <vector>

#include "design/StoreSettings.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/pages/PrimaryStoreCells.h"
#include "ui/pages/StoreRoulette.h"

// A group's tab button: its selected and unselected looks and, on the achievement group's, a marker
// for a newly unlocked achievement character.
class PrimaryStoreTabButton : public eq::Component {
public:
    eq::Ref<eq::GameObject> selectedState;
    eq::Ref<eq::GameObject> unselectedState;
    eq::Ref<eq::GameObject> achUnlock;

    template <class V>
    void Visit(V& v) {
        FIELD(selectedState);
        FIELD(unselectedState);
        FIELD(achUnlock);
    }

    void OnEnable() override;
    void SetSelected(bool _selected);
    // Whether the button on this object takes presses.
    void SetClickable(bool _clickable);
};

// Where a group puts its cells: a grid filled row by row from the top, centred across (set on the
// group's object; without one the cells stay where their template puts them).
class StoreCellGrid : public eq::Component {
public:
    int columns = 3;
    glm::vec2 cellSize{200, 230};
    glm::vec2 spacing{24, 24};

    template <class V>
    void Visit(V& v) {
        FIELD(columns);
        FIELD(cellSize);
        FIELD(spacing);
    }

    void Place(eq::GameObject& cell, int index) const;
};

// One rarity group of coin characters: one price buys a random locked one after the roulette; a
// rewarded video gives coins.
class CoinSelectPrimaryContainer : public eq::Component {
public:
    CoinPrimaryType coinSelectType = CoinPrimaryType::Common;
    eq::Ref<eq::Transform> Ch3dContainer;
    eq::TemplateRef chStoreButtonPrefab;
    eq::Ref<eq::Transform> chStoreButtonsContainer;
    eq::Ref<eq::ui::Button> unlockCharacterButton;
    eq::Ref<eq::ui::Button> closeButton;
    eq::Ref<eq::ui::Text> unlockChCost;
    eq::Ref<eq::ui::Text> rvButtonAmount;
    float unlockAnimTime = 0.9f;       // seconds: the length of the roulette
    float unlockAnimStartTime = 0.1f;  // seconds: the first step
    float unlockAnimIncr = 0.05f;      // seconds each step lengthens by
    float chRotAnimSpeed = 20;         // degrees per second

    template <class V>
    void Visit(V& v) {
        FIELD(coinSelectType);
        FIELD(Ch3dContainer);
        FIELD(chStoreButtonPrefab);
        FIELD(chStoreButtonsContainer);
        FIELD(unlockCharacterButton);
        FIELD(closeButton);
        FIELD(unlockChCost);
        FIELD(rvButtonAmount);
        FIELD(unlockAnimTime);
        FIELD(unlockAnimStartTime);
        FIELD(unlockAnimIncr);
        FIELD(chRotAnimSpeed);
    }

    std::vector<eq::Ref<PrimaryStoreButton>> storeButtons;
    std::vector<int> lockedChs;
    float currentUnlockAnimTime = 0;
    float currentUnlockAnimWaitTime = 0;
    int lastAnimButton = -1;
    eq::Ref<eq::ui::Button> rvButton;

    void OnEnable() override;
    void OnDisable() override;
    void OnBuyButton();
    void OnRVButton();
    bool IsRouletteRunning() const { return rouletteRunning_; }

private:
    eq::Routine PlayBuyAnim(RoulettePlan _plan);
    void FinishRoulette();
    void SetClickable(const eq::Ref<eq::ui::Button>& _button, bool _clickable);
    void RefreshUnlockButton();

    bool rouletteRunning_ = false;
};

// The achievement characters: each unlocked by its achievement or by a rewarded video in its popup.
class AchSelectPrimaryContainer : public eq::Component {
public:
    eq::Ref<eq::Transform> Ch3dContainer;
    eq::TemplateRef chStoreButtonPrefab;
    float chRotAnimSpeed = 20;  // degrees per second

    template <class V>
    void Visit(V& v) {
        FIELD(Ch3dContainer);
        FIELD(chStoreButtonPrefab);
        FIELD(chRotAnimSpeed);
    }

    std::vector<eq::Ref<AchPrimaryStoreButton>> storeButtons;
    std::vector<int> lockedChs;

    void OnEnable() override;
};
