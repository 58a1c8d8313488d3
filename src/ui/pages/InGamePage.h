#pragma once
#include "engine/anim/Animation.h"
#include "engine/assets/RefJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/MenuPage.h"
#include "ui/PageTab.h"
#include "helpers/PopupPool.h"
#include "ui/anim/UIPerfectAnimCounter.h"
#include "ui/pages/UILevelProgression.h"

namespace eq {
class Template;
class Transform;
}  // namespace eq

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

// The in-game layout: the run's score and coins, the level's progress, and the pop-ups that answer
// each score and coin.
class InGamePageTab : public PageTab {
public:
    eq::Ref<eq::ui::Text> currentScore;
    eq::Ref<eq::ui::Text> softCurrency;
    // Played from the start on every score and every coin.
    eq::Ref<eq::Animation> scoreAnim;
    eq::Ref<eq::Animation> coinAnim;
    eq::Ref<UILevelProgression> uiLevelProgression;
    // The coin icon that flying coins head for.
    eq::Ref<eq::ui::RectTransform> coinImageRect;
    // Made on the tab's object when the cohort asks for perfect texts and none is set.
    eq::Ref<UIPerfectAnimCounter> uiPerfectAnim;

    template <class V>
    void Visit(V& v) {
        PageTab::Visit(v);
        FIELD(currentScore);
        FIELD(softCurrency);
        FIELD(scoreAnim);
        FIELD(coinAnim);
        FIELD(uiLevelProgression);
        FIELD(coinImageRect);
        FIELD(uiPerfectAnim);
    }

    void OnPlayerScore(int _scoreToGive);
    void OnPlayerHitCoins(eq::Transform* _coinTransform, bool _playUIAnim, bool _isAttached);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe(bool _subscribe);
    void ShowScore();
    void ShowCoins();

    // The pop-up templates, looked up once per showing of the tab.
    const eq::Template* scorePopup_ = nullptr;
    const eq::Template* coinPopup_ = nullptr;
    // Flying coins come by the dozen; they are made ahead and used again.
    PopupPool coinPopups_;
    PopupPool scorePopups_;
};
