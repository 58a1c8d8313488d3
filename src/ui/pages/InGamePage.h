#pragma once
#include "engine/assets/RefJson.h"
#include "engine/core/GameObject.h"
#include "ui/MenuPage.h"

// Shown while playing; it pauses the game when the application goes to the background.
class InGamePage : public MenuPage {
public:
    eq::Ref<eq::GameObject> pauseContainer;
    eq::Ref<eq::GameObject> ingameDebugPanel;

    template <class V>
    void Visit(V& v) {
        MenuPage::Visit(v);
        FIELD(pauseContainer);
        FIELD(ingameDebugPanel);
    }

    void OpenPage() override;
    void OnPauseGame();
    void OnResumeGame();

    // Only the pause: the player comes back through the resume button.
    void OnApplicationPause(bool paused) override;
};
