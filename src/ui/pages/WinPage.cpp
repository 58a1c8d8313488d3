/*
 * Pairs the blur with the page: opening turns it on and closing turns it off.
 */
#include "ui/pages/WinPage.h"

#include "core/ActionsController.h"
#include "ui/pages/PageHelpers.h"

void WinPage::OpenPage() {
    SetTabsAndTutorial(LoadedUISettings().LevelWinPageTabIndex(), 0);
    MenuPage::OpenPage();
    ActionsController::Instance()->gameplayEvents().SendOnEnableBlur(true);
}

void WinPage::ClosePage() {
    MenuPage::ClosePage();
    GamePlayEvents& events = ActionsController::Instance()->gameplayEvents();
    // Sent after the base page has closed and before the blur is lifted.
    events.SendOnCloseWinPage();
    events.SendOnEnableBlur(false);
}

void WinPage::OnContinueButton() {
    // The main page is opened from the callback handed to the interstitial, not straight from the
    // press.
    if (UIManager* ui = UIManager::Instance())
        ui->ShowFakeInterstitial([] { UIManager::Open(&UIManager::mainPage); });
}

void WinPage::OnCollectButton() {
    UIManager::Open(&UIManager::collectBalloonsPage);
}
