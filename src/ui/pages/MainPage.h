#pragma once
#include "engine/assets/RefJson.h"
#include "engine/core/GameObject.h"
#include "ui/MenuPage.h"
#include "ui/popups/OfflineEarningsPopup.h"

// The start screen between levels. Opening it builds the level behind the menu and offers the
// offline earnings once enough hours have passed; a tap on the game starts the level.
class MainPage : public MenuPage {
public:
    eq::Ref<eq::GameObject> debugButton;
    eq::Ref<eq::GameObject> debugPanel;
    eq::Ref<OfflineEarningsPopup> offlineEarningsPopup;

    template <class V>
    void Visit(V& v) {
        MenuPage::Visit(v);
        FIELD(debugButton);
        FIELD(debugPanel);
        FIELD(offlineEarningsPopup);
    }

    void OpenPage() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void OnTap();
    void OnStoreButton();
    void OnPoleStoreButton();
    // Toggles the debug panel, and brings a hidden UI back.
    void OnDebugButton();
};
