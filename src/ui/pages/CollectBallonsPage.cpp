/*
 * Counts balloons collected since the page was last opened and compares them with the design's
 * limit. A rewarded video watched to its end reopens the page, which starts a new round.
 */
#include "ui/pages/CollectBallonsPage.h"

#include "core/ActionsController.h"
#include "ui/pages/PageHelpers.h"

bool CollectBallonsPage::CanCollectBalloons() const {
    // With a limit of 3, this holds at 0, 1 and 2 collected.
    return collectedBallons < LoadedUISettings().maxBalloonsToPop;
}

void CollectBallonsPage::OpenPage() {
    MenuPage::OpenPage();
    SetTabsAndTutorial(LoadedUISettings().CollectBallonsPageTabIndex(), 0);
    collectedBallons = 0;
}

void CollectBallonsPage::RegisterEvents() {
    // UnregisterEvents must remove this same object and method pair.
    ActionsController::Instance()->gameplayEvents().onBalloonsButtonPressed.Add(
        this, &CollectBallonsPage::OnCollectButtonPressed);
}

void CollectBallonsPage::UnregisterEvents() {
    ActionsController::Instance()->gameplayEvents().onBalloonsButtonPressed.Remove(
        this, &CollectBallonsPage::OnCollectButtonPressed);
}

void CollectBallonsPage::OnContinueButton() {
    UIManager::Open(&UIManager::mainPage);
}

void CollectBallonsPage::OnOpenAgainButton() {
    // The advert may outlast the page, so the callback holds a Ref and checks it before use.
    eq::Ref<CollectBallonsPage> self(this);
    if (UIManager* ui = UIManager::Instance())
        ui->ShowRewardedVideo([self](bool watched) {
            if (self) self->OnRewardedCompleted(watched);
        });
}

void CollectBallonsPage::OnRewardedCompleted(bool _didComplete) {
    if (_didComplete) OpenPage();
}

void CollectBallonsPage::OnCollectButtonPressed() {
    ++collectedBallons;
}
