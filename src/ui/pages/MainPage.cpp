/*
 * Runs the main page, where a tap starts the level and buttons lead to the stores and the debug
 * panel. Opening it loads the level, picks the tab and tutorial, and then offers any pop-ups that
 * are due. Other pages can therefore restart or move on just by opening this one.
 */
#include "ui/pages/MainPage.h"

#include "core/ActionsController.h"
#include "core/GameFlow.h"
#include "core/SavedData.h"
#include "design/GameSettings.h"
#include "ui/pages/OfflineEarnings.h"
#include "ui/pages/PageHelpers.h"
#include "ui/popups/UnlockSecondaryAchPopup.h"

void MainPage::OpenPage() {
    MenuPage::OpenPage();
    if (IGameFlow* flow = IGameFlow::Current()) flow->LoadLevel();
    const UISettings& settings = LoadedUISettings();
    SetTabsAndTutorial(settings.MainPageTabIndex(), settings.MainPageTutorialIndex());
    SetActiveIfSet(debugButton, DesignData::Settings().showDebug);

    const SavedData& saved = *SavedData::Instance();
    const CohortDesign* cohort = DesignData::LoadedCohort();
    // The hours are read once, so the pop-up opens with the same figure that the payout check
    // used.
    const int hours = saved.PassedHours();
    if (cohort && offlineEarningsPopup &&
        offline::PayoutDue(cohort->incrementals, saved.IdleCoinsLevel(), saved.DidOfflineStarted(), hours))
        offlineEarningsPopup->Open(hours);
    UnlockSecondaryAchPopup::OpenIfDue();
}

// A tap is also the control during play, so it is tied to StartLevel only between these two calls.
void MainPage::RegisterEvents() {
    ActionsController::Instance()->gameplayEvents().onTap.Add(this, &MainPage::OnTap);
}

void MainPage::UnregisterEvents() {
    ActionsController::Instance()->gameplayEvents().onTap.Remove(this, &MainPage::OnTap);
}

void MainPage::OnTap() {
    if (IGameFlow* flow = IGameFlow::Current()) flow->StartLevel();
}

void MainPage::OnStoreButton() {
    UIManager::Open(&UIManager::storePage);
}

void MainPage::OnPoleStoreButton() {
    UIManager::Open(&UIManager::poleStorePage);
    ActionsController::Instance()->gameplayEvents().SendOnAchSecondaryStorePressed();
}

void MainPage::OnDebugButton() {
    if (debugPanel) debugPanel->SetActive(!debugPanel->activeInHierarchy());
    UIManager* ui = UIManager::Instance();
    // If the UI was switched off, this button also turns it back on.
    if (ui && !ui->IsUIEnabled()) ui->EnableUI(true);
}
