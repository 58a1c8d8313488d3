#pragma once
#include "ui/MenuPage.h"

// The bonus after a boss level: a limited number of balloons to pop on each visit.
class CollectBallonsPage : public MenuPage {
public:
    // Balloons popped on this visit.
    int collectedBallons = 0;

    bool CanCollectBalloons() const;

    void OpenPage() override;
    // The balloon count listens while the page is open.
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void OnContinueButton();
    // A rewarded video; watched to its end, the page opens again with fresh balloons.
    void OnOpenAgainButton();
    void OnRewardedCompleted(bool _didComplete);
    void OnCollectButtonPressed();
};
