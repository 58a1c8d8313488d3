#pragma once
#include "ui/MenuPage.h"

// Closes a won level over the blurred game: the reward, then the way on.
class WinPage : public MenuPage {
public:
    void OpenPage() override;
    void ClosePage() override;
    // The next button: an interstitial, then the main page with the next level.
    void OnContinueButton();
    // The balloon button after a boss level.
    void OnCollectButton();
};
