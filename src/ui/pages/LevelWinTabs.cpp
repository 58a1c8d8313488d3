/*
 * Shows the result of a won level and, on the second layout, pays out the rewarded multiplier.
 * Enabling a tab writes the texts, starts the reward counting up from zero and schedules
 * SetButtons, so the way on appears after a delay. The reward text is driven by a single tween,
 * and starting a new count ends the old one. In the second layout a watched video adds the extra
 * coins to the balance and starts another count from the base reward to the multiplied one.
 */
#include "ui/pages/LevelWinTabs.h"

#include <charconv>
#include <cmath>

#include "core/ActionsController.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "player/PlayerController.h"
#include "ui/UIManager.h"
#include "ui/pages/PageHelpers.h"

namespace {

// The run's scoring; a blank one when no player is in the scene.
ScoringSystem& WinScoring() {
    // Static, so the returned reference stays valid after the call.
    static ScoringSystem none;
    PlayerController* player = PlayerController::Instance();
    return player ? player->scoring : none;
}

void ShowIfSet(const eq::Ref<eq::ui::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// Zero without a cohort, which keeps the collect button hidden, as that needs more than 1.
int RvMultiplier() {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    return cohort ? cohort->finish.rvCollectMultiplier : 0;
}

}  // namespace

namespace win_texts {

std::string Multiplier(float _multiplier) {
    // The shortest text that reads back as the same number: 1 reads "1", 1.5 "1.5".
    char digits[32];
    // to_chars writes no terminating zero, so the string is built from the two pointers.
    const auto end = std::to_chars(digits, digits + sizeof(digits), _multiplier).ptr;
    return "X" + std::string(digits, end);
}

// The fraction is dropped, not rounded: 1.5 times 101 is 151.5 and gives 151.
int Reward(float _multiplier, int _score) {
    return static_cast<int>(std::trunc(_multiplier * static_cast<float>(_score)));
}

}  // namespace win_texts

void LevelWinTab::OnEnable() {
    ShowResult();
    ShowIfSet(nextButton, false);
    Invoke([this] { SetButtons(); }, LoadedUISettings().levelWinShowContinueButtonDelay);
}

// Stops both things that could still act on the hidden tab: the delayed SetButtons and the running
// count.
void LevelWinTab::OnDisable() {
    CancelInvoke();
    rewardCount_.Kill();
}

void LevelWinTab::ShowResult() {
    const ScoringSystem& scoring = WinScoring();
    if (currentScore) currentScore->text = std::to_string(scoring.currentScore);
    if (multiplier) multiplier->text = win_texts::Multiplier(scoring.finishMultiplier);
    const int reward = win_texts::Reward(scoring.finishMultiplier, scoring.currentScore);
    // The reward counts up rather than appearing whole; the text ends on the same value.
    ShowReward(0);
    CountReward(0, static_cast<float>(reward), kCountUpTime);
    for (const eq::Ref<UIParticles>& particles : confetty)
        if (particles) particles->Play();
}

void LevelWinTab::ShowReward(float _value) {
    if (score) score->text = std::to_string(static_cast<int>(std::trunc(_value)));
}

// The old tween is killed first, or two counts would write to the same text in turn. The callbacks
// test the reference because the tween runner may call them after the tab is gone.
void LevelWinTab::CountReward(float _from, float _to, float _seconds) {
    rewardCount_.Kill();
    eq::Ref<LevelWinTab> self(this);
    eq::Tween count;
    count.from = _from;
    count.to = _to;
    count.duration = _seconds;
    count.onUpdate = [self](float value) {
        if (self) self->ShowReward(value);
    };
    // Writes the target itself, so the final text doesn't hang on the value of the last update.
    count.onComplete = [self, _to] {
        if (self) self->ShowReward(_to);
    };
    rewardCount_ = eq::TweenRunner::Instance()->Start(std::move(count));
}

// True only when the cohort enables boss levels and the loaded level is one. With the cohort,
// level manager or level info missing it is false, and the next button is used.
bool LevelWinTab::BossWayOn() {
    const CohortDesign* cohort = DesignData::LoadedCohort();
    const LevelManager* levels = LevelManager::Instance();
    const bool bossLevel = levels && levels->loadedLevelInfo && levels->loadedLevelInfo->isBossLevel;
    return cohort && cohort->core.enableBossLevel && bossLevel;
}

void LevelWinTab::SetButtons() {
    ShowIfSet(nextButton, !BossWayOn());
}

// Replaces the base OnEnable in full, so the delayed SetButtons is scheduled here as well. Both
// ways on start hidden, and SetButtons later shows exactly one of them.
void LevelWinTabFinishType2::OnEnable() {
    ShowResult();
    const int rvMultiplier = RvMultiplier();
    if (rvCollect) rvCollect->text = "X" + std::to_string(rvMultiplier);
    ShowIfSet(nextButton, false);
    ShowIfSet(balloonButton, false);
    // A multiplier of 1 would add nothing, so the offer appears from 2 upward.
    if (rvCollectButton) rvCollectButton->SetActive(rvMultiplier > 1);
    Invoke([this] { SetButtons(); }, LoadedUISettings().levelWinShowContinueButtonDelay);
}

void LevelWinTabFinishType2::SetButtons() {
    const bool boss = BossWayOn();
    ShowIfSet(nextButton, !boss);
    ShowIfSet(balloonButton, boss);
}

void LevelWinTabFinishType2::OnCollectRv() {
    eq::Ref<LevelWinTabFinishType2> self(this);
    if (UIManager* ui = UIManager::Instance())
        ui->ShowRewardedVideo([self](bool _watched) {
            if (self) self->OnRewardedCompleted(_watched);
        });
}

void LevelWinTabFinishType2::OnRewardedCompleted(bool _didComplete) {
    if (!_didComplete) return;
    // Hidden before the payout, so the button can't be used for a second one until the tab is
    // enabled again.
    if (rvCollectButton) rvCollectButton->SetActive(false);
    ScoringSystem& scoring = WinScoring();
    const int rvMultiplier = RvMultiplier();
    const float base = scoring.finishMultiplier * static_cast<float>(scoring.currentScore);
    scoring.multiplyByRv = true;
    // Adds only what goes beyond the base reward, hence the minus one: a base of 150 with a
    // multiplier of 3 adds 300, while the text counts from 150 to 450.
    ScoringSystem::AddToSoftCurrency(static_cast<int>(std::trunc(base)) * (rvMultiplier - 1));
    ActionsController::Instance()->gameplayEvents().SendOnRvCollected();
    CountReward(base, base * static_cast<float>(rvMultiplier), 0.5f);
}

// The multiplier may be fractional here, so the product is truncated after multiplying: 2.5 on a
// base of 150 adds 225, and the text counts from 150 to 375.
void LevelWinTabFinishType2::OnCollectRollRv(float multiply) {
    ScoringSystem& scoring = WinScoring();
    const float base = scoring.finishMultiplier * static_cast<float>(scoring.currentScore);
    scoring.multiplyByRv = true;
    ScoringSystem::AddToSoftCurrency(static_cast<int>(std::trunc((multiply - 1) * base)));
    ActionsController::Instance()->gameplayEvents().SendOnRvCollected();
    CountReward(base, base * multiply, 0.5f);
}
