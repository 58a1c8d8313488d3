#pragma once
#include "engine/anim/Animation.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/PageTab.h"
#include "ui/pages/UILevelProgression.h"

// The game-over page's layout without the skip: the score, the coin balance, how far the run got,
// and a restart button that draws the eye.
class GameOverProtoTab : public PageTab {
public:
    eq::Ref<eq::ui::Text> currentScore;
    eq::Ref<eq::ui::Text> currentCoins;
    eq::Ref<UILevelProgression> currentProgression;
    eq::Ref<eq::ui::Button> levelRestart;

    template <class V>
    void Visit(V& v) {
        PageTab::Visit(v);
        FIELD(currentScore);
        FIELD(currentCoins);
        FIELD(currentProgression);
        FIELD(levelRestart);
    }

    void OnEnable() override;

protected:
    void ShowRun();
    void ShowRestart();
};

// The same with the rewarded skip of the level.
class GameOverTab : public GameOverProtoTab {
public:
    eq::Ref<eq::ui::Button> levelSkip;

    template <class V>
    void Visit(V& v) {
        GameOverProtoTab::Visit(v);
        FIELD(levelSkip);
    }

    void OnEnable() override;
};
