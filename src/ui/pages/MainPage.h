#pragma once
#include "engine/assets/RefJson.h"
#include "engine/core/GameObject.h"
#include "ui/MenuPage.h"

// The start screen between levels. Opening it builds the level behind the menu; a tap on the game
// starts it.
class MainPage : public MenuPage {
public:
    eq::Ref<eq::GameObject> debugButton;
    eq::Ref<eq::GameObject> debugPanel;

    template <class V>
    void Visit(V& v) {
        MenuPage::Visit(v);
        FIELD(debugButton);
        FIELD(debugPanel);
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
