/*
 * Runs the page of a lost level: opening it picks the tab, fires the cannon particles and blurs
 * the game, and closing it lifts the blur. Both buttons go through an ad call of the UI manager
 * and move on to the main page from its callback.
 */
#include "ui/pages/GameOverPage.h"

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "ui/pages/PageHelpers.h"

void GameOverPage::OpenPage() {
    SetTabsAndTutorial(LoadedUISettings().GameOverPageTabIndex(), 0);
    MenuPage::OpenPage();
    for (const eq::Ref<UIParticles>& particles : cannonParticles)
        if (particles) particles->Play();
    ActionsController::Instance()->gameplayEvents().SendOnEnableBlur(true);
}

void GameOverPage::ClosePage() {
    MenuPage::ClosePage();
    ActionsController::Instance()->gameplayEvents().SendOnEnableBlur(false);
}

void GameOverPage::OnRestartButton() {
    if (UIManager* ui = UIManager::Instance())
        ui->ShowFakeInterstitial([] { UIManager::Open(&UIManager::mainPage); });
}

void GameOverPage::OnSkipLevel() {
    // The callback runs when the video is over, by which time the page may be gone, so it tests
    // this reference first.
    eq::Ref<GameOverPage> self(this);
    if (UIManager* ui = UIManager::Instance())
        ui->ShowRewardedVideo([self](bool watched) {
            if (self) self->OnRewardedCompleted(watched);
        });
}

void GameOverPage::OnRewardedCompleted(bool _didComplete) {
    if (!_didComplete) return;
    SavedData& saved = *SavedData::Instance();
    // The index moves on before the main page opens, since opening that page loads the level: a
    // loss at index 4 leads to 5.
    saved.SetCurrentLevelIndex(saved.CurrentLevelIndex() + 1);
    ActionsController::Instance()->gameplayEvents().SendOnSkipLevel();
    UIManager::Open(&UIManager::mainPage);
}
