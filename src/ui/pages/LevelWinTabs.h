#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/PageTab.h"
#include "ui/rewards/UIParticles.h"

class ScoringSystem;

// The texts of the win page: the run's score, "X" and the finish multiplier, and the reward, the
// multiplier times the score truncated toward zero.
namespace win_texts {
std::string Multiplier(float _multiplier);
int Reward(float _multiplier, int _score);
}  // namespace win_texts

// The win page's plain layout: the score, the multiplier and the reward, confetti, and after the
// cohort's delay the way on (none on a boss level: this layout has no balloon button).
class LevelWinTab : public PageTab {
public:
    eq::Ref<eq::ui::Text> currentScore;
    eq::Ref<eq::ui::Text> multiplier;
    eq::Ref<eq::ui::Text> score;
    std::vector<eq::Ref<UIParticles>> confetty;
    eq::Ref<eq::ui::Button> nextButton;

    template <class V>
    void Visit(V& v) {
        PageTab::Visit(v);
        FIELD(currentScore);
        FIELD(multiplier);
        FIELD(score);
        FIELD(confetty);
        FIELD(nextButton);
    }

    // The reward counts up to its value this long after the tab shows.
    static constexpr float kCountUpTime = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
    virtual void SetButtons();

protected:
    // The score, multiplier and reward texts and the confetti, the first steps of both layouts.
    void ShowResult();
    // The reward text shows `_value` truncated.
    void ShowReward(float _value);
    // Counts the reward text from `_from` to `_to`; a count already running stops where it is.
    void CountReward(float _from, float _to, float _seconds);
    static bool BossWayOn();

    eq::TweenHandle rewardCount_;
};

// The win page with the rewarded multiplier: a video multiplies the reward by the cohort's
// rvCollectMultiplier, once a visit; a boss level leads on to the balloons instead of the next level.
class LevelWinTabFinishType2 : public LevelWinTab {
public:
    eq::Ref<eq::ui::Button> balloonButton;
    eq::Ref<eq::ui::Text> rvCollect;
    eq::Ref<eq::GameObject> rvCollectButton;

    template <class V>
    void Visit(V& v) {
        LevelWinTab::Visit(v);
        FIELD(balloonButton);
        FIELD(rvCollect);
        FIELD(rvCollectButton);
    }

    void OnEnable() override;
    void SetButtons() override;

    // The rewarded collect button.
    void OnCollectRv();
    void OnRewardedCompleted(bool _didComplete);
    // The same reward with a given multiplier and no video of its own.
    void OnCollectRollRv(float multiply);
};
