/*
 * Fills the two main page tabs from the saved progress whenever they are enabled. The plain tab is
 * written once per enable, while the full tab also listens for changes of coins until it is
 * disabled and then redraws everything through Refresh.
 */
#include "ui/pages/MainPageTabs.h"

#include <string>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "player/PlayerController.h"
#include "ui/pages/AchievementMarks.h"
#include "ui/pages/PageHelpers.h"
#include "ui/pages/UICountingText.h"

void MainPageTab::OnEnable() {
    if (uiLevelProgression) uiLevelProgression->SetupUiLevelProgresion();
    UICountingText::Show(softCurrency.get(), SavedData::Instance()->SoftCurrency());
}

void BonusLevelTab::OnEnable() {
    Refresh();
    // The flag keeps a repeated enable from adding a second listener, and OnDisable from removing
    // one that was not added.
    if (!subscribed_)
        ActionsController::Instance()->gameplayEvents().onSoftCurrencyChanged.Add(
            this, &BonusLevelTab::OnSoftCurrencyChanged);
    subscribed_ = true;
}

void BonusLevelTab::OnDisable() {
    if (subscribed_)
        ActionsController::Instance()->gameplayEvents().onSoftCurrencyChanged.Remove(
            this, &BonusLevelTab::OnSoftCurrencyChanged);
    subscribed_ = false;
}

void BonusLevelTab::OnSoftCurrencyChanged() {
    // Everything that depends on the balance (prices, affordability, markers) is shown afresh.
    Refresh();
}

void BonusLevelTab::Refresh() {
    const SavedData& saved = *SavedData::Instance();
    const PlayerController* player = PlayerController::Instance();
    // The player's own scoring wins while a player exists; the saved best score stands in
    // otherwise.
    const int best = player ? player->scoring.HighestScore() : saved.BestScore();
    if (bestScore) bestScore->text = "Best: " + std::to_string(best);
    UICountingText::Show(softCurrency.get(), saved.SoftCurrency());
    if (uiLevelProgression) uiLevelProgression->SetupUiLevelProgresion();
    const UISettings& ui = LoadedUISettings();
    SetActiveIfSet(characterStoreButton, ui.enablePrimaryStore);
    SetActiveIfSet(poleStoreButton, ui.enableSecondaryAchievementStore);
    if (offlineEarningsButton) offlineEarningsButton->Setup();
    // Of the two settings objects the second is the one in use, whatever the cohort's design says.
    SetActiveIfSet(settings, false);
    SetActiveIfSet(chinaSettings, true);
    SetActiveIfSet(achUnlock, ui.enablePrimaryAchievementStore && AchievementMarks::HasUnlockedAch());
    SetActiveIfSet(poleStoreAchUnlock, AchievementMarks::ShowPoleStorePlus());
}
